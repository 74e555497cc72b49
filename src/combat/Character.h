#pragma once
// What both fighters share: their four striking limbs, the direction a blow comes from, and the
// hit particles spawned at a limb.
#include "platform/scene/Component.h"

namespace ff {

class HitData;

class Character : public Component {
    FF_TYPE(Character, Component)
public:
    static void Describe(TypeBuilder<Character>& t);

    // Where this fighter stands as seen from `reference`: 0 in front, 90 to its right, -90 to its
    // left, 180 behind.
    int GetAngle(const Transform& reference) const;
    // The limb a blow strikes with; null when the hit names no limb this fighter has.
    Transform* GetBodyPart(const HitData& hitData) const;
    // Spawns the blow's particles at the striking limb.
    virtual void Check4Hit(const HitData& hitData);

    Ref<SceneObject> leftHand;
    Ref<SceneObject> rightHand;
    Ref<SceneObject> leftFoot;
    Ref<SceneObject> rightFoot;

protected:
    // Fills the limbs from the marker components on this fighter's rig.
    void FindLimbs();
};

}  // namespace ff

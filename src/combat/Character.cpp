/*
 * Finds a fighter's limbs by their marker components and maps a hit's body part to one of them.
 * Check4Hit relies on GetBodyPart, which reads the four limb references, so these must be filled
 * first, either through the described fields or by FindLimbs.
 */
#include "combat/Character.h"

#include <cmath>

#include "combat/HitData.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Character)

void Character::Describe(TypeBuilder<Character>& t) {
    t.Field("leftHand", &Character::leftHand);
    t.Field("rightHand", &Character::rightHand);
    t.Field("leftFoot", &Character::leftFoot);
    t.Field("rightFoot", &Character::rightFoot);
    t.Operation("Check4Hit", &Character::Check4Hit);
}

namespace {
template <class Marker>
SceneObject* FirstMarked(const SceneObject& fighter) {
    // Inactive objects are searched too, so a limb that is switched off at the time is still
    // found.
    auto* marker = fighter.GetComponentInChildren<Marker>(/*includeInactive=*/true);
    return marker ? &marker->object() : nullptr;
}
}  // namespace

void Character::FindLimbs() {
    leftHand = FirstMarked<LeftHand>(object());
    rightHand = FirstMarked<RightHand>(object());
    leftFoot = FirstMarked<LeftFoot>(object());
    rightFoot = FirstMarked<RightFoot>(object());
}

// Works in the local space of `reference`, with x to the right and z ahead, so atan2(x, z) is 0
// straight ahead and grows to the right. A point at x 1, z 0.1 gives 84 and returns 90; 45.9 is
// cut to 45 and still returns 0.
int Character::GetAngle(const Transform& reference) const {
    const Vec3 p = reference.InverseTransformPoint(transform().position());
    // Truncated toward zero, as the boundaries below are whole degrees.
    const int a = static_cast<int>(std::atan2(p.x, p.z) * 57.29578f);
    if (a > 45 && a < 135)
        return 90;
    if (a >= 135)
        return 180;
    if (a >= -45 && a <= 45)
        return 0;
    if (a > -135 && a < -45)
        return -90;
    // Reached by -135 and below, which lie behind just as 135 and above do.
    return 180;
}

Transform* Character::GetBodyPart(const HitData& hitData) const {
    const Ref<SceneObject>* limb = nullptr;
    switch (hitData.bodyPart) {
        case BodyPart::LeftHand:
            limb = &leftHand;
            break;
        case BodyPart::RightHand:
            limb = &rightHand;
            break;
        case BodyPart::Leftfoot:
            limb = &leftFoot;
            break;
        case BodyPart::RightFoot:
            limb = &rightFoot;
            break;
    }
    // The pointer stays null for a value outside the four cases, and the reference itself may be
    // empty; both give null.
    return limb && *limb ? &(*limb)->transform() : nullptr;
}

void Character::Check4Hit(const HitData& hitData) {
    Transform* limb = GetBodyPart(hitData);
    if (!limb || !hitData.particals)
        return;
    // The quaternion is the identity (w first), so the particles do not turn with the limb.
    Spawn(*hitData.particals, limb->position(), Quat(1, 0, 0, 0));
}

}  // namespace ff

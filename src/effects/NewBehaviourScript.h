#pragma once
// A development aid: logs, every frame, the angle between the positions of two objects as seen
// from the world origin, signed about the world forward axis.
#include "platform/scene/Component.h"

namespace ff {

class NewBehaviourScript : public Component {
    FF_TYPE(NewBehaviourScript, Component)
public:
    static void Describe(TypeBuilder<NewBehaviourScript>& t);

    void Update() override;
    // Degrees; negative when from × to points against world forward.
    static float SignedAngleAboutForward(const Vec3& from, const Vec3& to);

    Ref<SceneObject> to;
    Ref<SceneObject> from;
};

}  // namespace ff

#pragma once
// The follow camera of a third-person fighter: stays behind and above its target at a set
// distance, easing after it, and looks at a point just above the target's head.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class ThirdPersonCamera : public Component {
    FF_TYPE(ThirdPersonCamera, Component)
public:
    static void Describe(TypeBuilder<ThirdPersonCamera>& t);

    void AfterUpdate() override;
    // Places the camera at once, with no easing (on spawn, after a cut).
    void Snap();
    Vec3 DesiredPosition() const;

    Ref<SceneObject> target;
    float distance = 6;
    float height = 3;
    float lookHeight = 1.4f;
    // Degrees about the up axis, relative to the world (0 looks along +z).
    float yaw = 0;
    // How quickly the camera closes the gap to where it should be, per second.
    float smoothing = 8;
};

}  // namespace ff

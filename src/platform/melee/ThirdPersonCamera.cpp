/*
 * Eases the camera toward a point behind and above its target after the updates, then turns it to
 * look at the target; without a target it stays where it is.
 */
#include "platform/melee/ThirdPersonCamera.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ThirdPersonCamera)

void ThirdPersonCamera::Describe(TypeBuilder<ThirdPersonCamera>& t) {
    t.Field("target", &ThirdPersonCamera::target);
    t.Field("distance", &ThirdPersonCamera::distance);
    t.Field("height", &ThirdPersonCamera::height);
    t.Field("lookHeight", &ThirdPersonCamera::lookHeight);
    t.Field("yaw", &ThirdPersonCamera::yaw);
    t.Field("smoothing", &ThirdPersonCamera::smoothing);
    t.Operation("Snap", &ThirdPersonCamera::Snap);
}

// Needs a target: both callers test for one first. With the defaults and a target at the origin,
// yaw 0 gives (0, 3, -6) and yaw 90 gives (-6, 3, 0).
Vec3 ThirdPersonCamera::DesiredPosition() const {
    const Vec3 back = math::AngleAxis(yaw, math::Up) * -math::Forward;
    return target->transform().position() + back * distance + math::Up * height;
}

void ThirdPersonCamera::Snap() {
    if (!target)
        return;
    transform().SetPosition(DesiredPosition());
    transform().LookAt(target->transform().position() + math::Up * lookHeight);
}

void ThirdPersonCamera::AfterUpdate() {
    if (!target)
        return;
    const float dt = Engine::Current().clock().unscaledDeltaTime();
    // The fraction is clamped: at smoothing 8, a frame of 0.125 seconds or longer closes the whole
    // gap.
    transform().SetPosition(math::Lerp(transform().position(), DesiredPosition(), smoothing * dt));
    transform().LookAt(target->transform().position() + math::Up * lookHeight);
}

}  // namespace ff

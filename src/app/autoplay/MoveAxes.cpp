#include "app/autoplay/MoveAxes.h"

namespace ff {

Vec2 CameraRelativeAxes(const Vec3& worldDirection, const Vec3& cameraForward) {
    Vec3 forward{cameraForward.x, 0, cameraForward.z};
    // A camera looking straight down has no ground forward; the locomotion then uses world forward.
    forward = glm::length(forward) < 1e-4f ? math::Forward : glm::normalize(forward);
    const Vec3 right = glm::cross(math::Up, forward);
    const Vec3 flat{worldDirection.x, 0, worldDirection.z};
    Vec2 axes{glm::dot(flat, right), glm::dot(flat, forward)};
    if (glm::length(axes) > 1)
        axes = glm::normalize(axes);
    return axes;
}

}  // namespace ff

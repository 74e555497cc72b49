#pragma once
// Turning a wanted direction on the ground into the move axes a player pushes: the axes are
// relative to the camera (y along its forward, x along its right, both flattened on the ground),
// as the fighter's locomotion reads them.
#include "platform/math/Math.h"

namespace ff {

// `worldDirection` up to length 1 (its height is ignored); the axes keep its length.
Vec2 CameraRelativeAxes(const Vec3& worldDirection, const Vec3& cameraForward);

}  // namespace ff

/*
 * Converts the target's position in the player's local space into a needle angle and eases the
 * object's Euler angles towards it each frame. The target is the first child of pointsParent,
 * looked up at activation.
 */
#include "level/ArrowLookAt.h"

#include <algorithm>
#include <cmath>

#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ArrowLookAt)

void ArrowLookAt::Describe(TypeBuilder<ArrowLookAt>& t) {
    t.Field("speed", &ArrowLookAt::speed);
}

void ArrowLookAt::OnActivate() {
    LevelData* level = LevelData::Instance;
    _target = level && level->pointsParent ? level->pointsParent->child(0) : nullptr;
}

void ArrowLookAt::Update() {
    GameManager* match = GameManager::Instance;
    if (!match || !match->player || !_target)
        return;
    const Vec3 seen = match->player->transform().InverseTransformPoint(_target->transform().position());
    // Measured in degrees from local z towards local x: a point at (1, 0, 1) gives 45, so the
    // needle's z heads for 225; straight ahead gives 180.
    const float angle = std::atan2(seen.x, seen.z) * 57.29578f;
    const Vec3 desired(0, 180, angle + 180);
    // Plain per-component easing, with no wrap-around at 360 degrees.
    const float t = std::clamp(speed * Engine::Current().clock().deltaTime(), 0.0f, 1.0f);
    const Vec3 current = transform().eulerAngles();
    transform().SetLocalEulerAngles(current + (desired - current) * t);
}

}  // namespace ff

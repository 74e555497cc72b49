/*
 * Keeps the arrow at the player's position and turns it towards the first child of the level's
 * pointsParent, which is looked up at activation and not in Update.
 */
#include "level/Arrow.h"

#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Arrow)

void Arrow::OnActivate() {
    LevelData* level = LevelData::Instance;
    _target = level && level->pointsParent ? level->pointsParent->child(0) : nullptr;
}

void Arrow::Update() {
    GameManager* match = GameManager::Instance;
    if (!match || !match->player || !_target)
        return;
    transform().SetPosition(match->player->transform().position());
    Vec3 toTarget = _target->transform().position() - transform().position();
    // Ignoring height keeps the arrow level.
    toTarget.y = 0;
    // A direction this short cannot be normalized reliably, so the arrow keeps its rotation.
    if (glm::length(toTarget) < 1e-5f)
        return;
    const Quat facing = math::LookRotation(glm::normalize(toTarget));
    transform().SetRotation(
        math::Slerp(transform().rotation(), facing, kTurnRate * Engine::Current().clock().deltaTime()));
}

}  // namespace ff

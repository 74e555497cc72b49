/*
 * Plays an enemy's part in the level's bookkeeping. Start enrols the object in LevelData, Defeat
 * takes it off again, and CheckForNextEnemies has the match bring on the next group once its last
 * enemy is down. When the match's last-object flag is up, that same step also stages the victory
 * with camera, sound and image.
 */
#include "level/StandInEnemy.h"

#include "combat/DataScript.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "menus/SoundManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(StandInEnemy)

void StandInEnemy::Describe(TypeBuilder<StandInEnemy>& t) {
    t.Field("awake", &StandInEnemy::awake);
    t.Property("dead", [](StandInEnemy& e) { return e.dead; });
    t.Operation("DisableIdleAnimation", &StandInEnemy::DisableIdleAnimation);
    t.Operation("Defeat", &StandInEnemy::Defeat);
    t.Operation("OnDeath", &StandInEnemy::Defeat);
}

void StandInEnemy::Start() {
    if (LevelData::Instance) LevelData::Instance->AddEnemy(&object());
}

void StandInEnemy::Defeat() {
    if (dead) return;
    dead = true;
    object().SetTag(std::string(Helper::Tags::DeadEnemy));
    // Leaves the roster before the check below, so the match is asked about a level that no longer
    // includes this enemy.
    if (LevelData::Instance) LevelData::Instance->RemoveEnemy(&object());
    CheckForNextEnemies();
    Destroy(object(), kRemoveAfterSeconds);
}

void StandInEnemy::CheckForNextEnemies() {
    GameManager* match = GameManager::Instance;
    if (!match || !match->IsLastEnemy()) return;
    match->ActivateNextEnemy();
    if (!match->isLastObject) return;
    if (match->victoryCamera && match->player) {
        const Transform& at = match->player->transform();
        // Placed before it is switched on, so it does not show the view from its old position.
        match->victoryCamera->transform().SetPositionAndRotation(at.position(), at.rotation());
        match->victoryCamera->SetActive(true);
    }
    if (DataScript::Instance && SoundManager::Instance) SoundManager::Instance->PlaySound(DataScript::Instance->koYouWinSound, 1);
    if (match->koImg) match->koImg->SetActive(true);
}

}  // namespace ff

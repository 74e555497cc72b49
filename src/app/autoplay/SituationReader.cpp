/*
 * Fills one Situation from the live game, in four steps: the match with its player, the level with
 * its enemies and guidance point, the camera, and last the button. The singletons and components
 * it asks may be missing, and the parts fall back differently: match flags turn false, the enemy
 * list and guidance point are emptied, while the camera values stay as they were. Read passes the
 * same Situation to each step, so a caller that reuses it carries the untouched fields over to the
 * next frame.
 */
#include "app/autoplay/SituationReader.h"

#include <cstdint>
#include <string_view>

#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/EquipMaster.h"
#include "combat/Player.h"
#include "combat/PlayerHealth.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "level/Point.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/prefs/PreferenceStore.h"

namespace ff {
namespace {

// The enemies' guard pose, played each time one of them catches a blow.
constexpr std::string_view kBlockState = "Block";

// Without an EnemyHealth component the enemy counts as alive and `health` keeps the value the
// caller put there, so the caller must set it first.
bool Alive(const SceneObject& enemy, int& health) {
    if (!enemy.activeInHierarchy() || enemy.destroyPending())
        return false;
    if (const auto* h = enemy.GetComponent<EnemyHealth>()) {
        health = h->Health();
        return !h->dead() && health > 0;
    }
    return true;
}

}  // namespace

void SituationReader::Read(Situation& out) const {
    Engine& engine = Engine::Current();
    out.time = engine.clock().time();
    out.realTime = engine.clock().realTime();
    ReadMatch(out);
    ReadLevel(out);
    ReadCamera(out);
    // With no level stored yet, level 1 is the one to start.
    const int stored =
        engine.prefs().HasKey(Helper::PrefKeys::Level) ? engine.prefs().GetInt(Helper::PrefKeys::Level) : 1;
    out.button = ButtonFinder(stored).Find();
}

void SituationReader::ReadMatch(Situation& out) {
    const GameManager* match = GameManager::Instance;
    out.isGame = match && match->isGame;
    out.isGameStarted = match && match->isGameStarted;
    out.isActionCameraActive = match && match->isActionCameraActive;
    out.playing = match && match->gamePlayPanel && match->gamePlayPanel->activeInHierarchy();
    out.powerShotOffered = match && match->powerShotBtn && match->powerShotBtn->activeInHierarchy();
    // The match is tested before its player is read, so having no match and having no player both
    // end as hasPlayer false, and ReadPlayer is then not called.
    const SceneObject* player = match ? match->player.Get() : nullptr;
    out.hasPlayer = player != nullptr;
    if (player)
        ReadPlayer(*player, out);
}

void SituationReader::ReadPlayer(const SceneObject& player, Situation& out) {
    out.playerPosition = player.transform().position();
    out.playerForward = player.transform().forward();
    // Reset before the components are asked, because a reused Situation still holds the last
    // frame's answer and the later checks only add to it with "or": the fighter's state, its
    // health or its controller can each make it true.
    out.playerReacting = false;
    out.stamina = 1;
    if (const auto* state = player.GetComponent<Player>()) {
        out.playerReacting =
            state->playerSate == PlayerSate::Reaction || state->playerSate == PlayerSate::Dead;
        out.playerSwinging = state->playerSate == PlayerSate::Attack;
    }
    const auto* weaponKeys = player.GetComponent<EquipMaster>();
    out.weaponInReach = weaponKeys && weaponKeys->WeaponInReach();
    if (const auto* health = player.GetComponent<PlayerHealth>()) {
        out.playerHealth = health->Health();
        out.playerReacting = out.playerReacting || health->isDead;
    }
    if (const auto* body = player.GetComponent<ThirdPersonController>()) {
        // Kept as a fraction so that it compares with limits such as kCaughtStamina: 30 of 120
        // gives 0.25. A maximum of zero reads as a full bar rather than dividing by zero.
        out.stamina = body->maxStamina > 0 ? body->currentStamina / body->maxStamina : 1;
        out.playerReacting = out.playerReacting || body->isDead;
    }
}

void SituationReader::ReadLevel(Situation& out) {
    // Emptied before the early return below, so that no enemies or guidance point of an earlier
    // level remain when none is loaded. Clearing a vector keeps its capacity for the next frame.
    out.enemies.clear();
    out.enemyCount = 0;
    out.guidancePoint.reset();
    const LevelData* level = LevelData::Instance;
    if (!level)
        return;
    out.enemyCount = level->EnemyCount();
    for (const Ref<SceneObject>& ref : level->currentEnemies) {
        const SceneObject* enemy = ref.Get();
        // The health reported for an enemy that has no EnemyHealth to ask.
        int health = 100;
        if (!enemy || !Alive(*enemy, health))
            continue;
        const auto* ai = enemy->GetComponent<EnemyAI>();
        const auto* animator = enemy->GetComponent<Animator>();
        EnemyView view;
        view.position = enemy->transform().position();
        view.health = health;
        view.attacking = ai && ai->enemyStates == EnemyStates::Attacking;
        // The guard shows only as long as the animator's current state is the block pose, so this
        // follows the animation and not a combat flag.
        view.blocking = animator && animator->currentStateName() == kBlockState;
        // The object's address serves as the id: it differs between enemies that exist together
        // and stays the same from frame to frame. It is not 0, since null was skipped above, and
        // FightMemory ignores enemies with id 0.
        view.id = reinterpret_cast<std::uintptr_t>(enemy);
        out.enemies.push_back(view);
    }
    const SceneObject* points = level->pointsParent.Get();
    // Only the first child is looked at, so the order of the children decides which point guides
    // the player. It must also be active, not about to be destroyed and not yet reached.
    const SceneObject* next = points ? points->child(0) : nullptr;
    if (!next || !next->activeInHierarchy() || next->destroyPending())
        return;
    if (const auto* point = next->GetComponent<Point>(); point && !point->reached())
        out.guidancePoint = next->transform().position();
}

void SituationReader::ReadCamera(Situation& out) {
    if (const Camera* camera = Camera::main()) {
        out.cameraForward = camera->forward();
        out.cameraPosition = camera->transform().position();
    }
}

}  // namespace ff

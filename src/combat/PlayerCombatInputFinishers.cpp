// The power shot and the two finishers of PlayerCombatInput: their starts, which differ only in
// the values of one table, and the animation events of their clips.
#include "combat/DataScript.h"
#include "combat/EnemyAI.h"
#include "combat/Player.h"
#include "combat/PlayerCombatInput.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/melee/ThirdPersonController.h"

namespace ff {

// What sets one power attack apart from the others.
struct PlayerCombatInput::Finisher {
    // FinisherFor matches on this value, and StartFinisher copies it to the player so that the
    // clip's later events know which attack is running.
    PowerShotType type;
    const char* state;
    // Pointers to members rather than to objects, so the one static table suits whichever player
    // and match exist when the attack starts; they are resolved against _player and
    // GameManager::Instance at each use.
    Ref<SceneObject> Player::*enemyPosition;
    Ref<SceneObject> GameManager::*camera;
    Ref<SceneObject> Player::*cameraLookAt;
    // The finishers step in place; the power shot keeps the animation's root motion.
    bool stopsRootMotion;
    bool hidesPowerShotButton;
};

namespace {
// An unassigned reference is skipped, so callers need not check each scene object first.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

// Returns null for Non, which has no row; CheckForNextEnemies depends on that to skip its camera
// and root motion clean-up. The table is static, so the returned pointer stays valid.
const PlayerCombatInput::Finisher* PlayerCombatInput::FinisherFor(PowerShotType type) {
    static const Finisher kFinishers[] = {
        {PowerShotType::PowerShot, "PowerPunch", &Player::powerShotEnemyPosition,
         &GameManager::powerPunchCameraParent, &Player::powerShotCameraLookAt, false, true},
        {PowerShotType::PunchLastAttack, "PunchLastAttack", &Player::punchLastAttackEnemyPosition,
         &GameManager::punchLastShotCameraParent, &Player::punchLastAttackCameraLookAt, true, false},
        {PowerShotType::KickLastAttack, "KickLastAttack", &Player::kickLastAttackEnemyPosition,
         &GameManager::kickLastShotCameraParent, &Player::kickLastAttackCameraLookAt, true, false},
    };
    for (const Finisher& finisher : kFinishers)
        if (finisher.type == type)
            return &finisher;
    return nullptr;
}

// Each collaborator is checked on its own, so a missing animator, match, enemy or camera costs
// only its own step. What is switched on here is largely undone by CheckForNextEnemies, so a clip
// that starts through here needs that event as well.
void PlayerCombatInput::StartFinisher(const Finisher& finisher) {
    GameManager* match = GameManager::Instance;
    if (_player)
        _player->powerShotType = finisher.type;
    const bool lastOfAll =
        match && match->isLastObject && LevelData::Instance && LevelData::Instance->EnemyCount() == 1;
    if (lastOfAll && _animator)
        _animator->SetBool("Victory", true);
    if (match)
        match->isActionCameraActive = true;
    // The current setting is saved before it is switched off, so that CheckForNextEnemies can put
    // back what was there instead of assuming it was on.
    if (finisher.stopsRootMotion && _controller) {
        _rootMotionBeforeFinisher = _controller->useRootMotion;
        _controller->SetUseRootMotion(false);
    }
    if (_animator)
        _animator->CrossFade(finisher.state, 0.25f);
    if (match) {
        match->ShowVignetteEffect();
        SetActive(match->gamePlayPanel, false);
    }
    if (EnemyAI* enemy = TargetEnemy())
        enemy->EnemySetupForPowerPunch();
    // Moves the target to the spot authored for this attack, position and rotation both; a
    // KickLastAttack, for example, uses the player's kickLastAttackEnemyPosition.
    if (target && _player)
        if (const Ref<SceneObject>& place = (*_player).*finisher.enemyPosition) {
            const Transform& at = place->transform();
            target->transform().SetPositionAndRotation(at.position(), at.rotation());
        }
    // The camera is placed and aimed before it is activated, so it never runs with its previous
    // position or look-at. The search includes inactive objects because CheckForNextEnemies leaves
    // this camera switched off.
    if (match)
        if (const Ref<SceneObject>& camera = (*match).*finisher.camera) {
            camera->transform().SetPositionAndRotation(transform().position(), transform().rotation());
            if (auto* virtualCamera = camera->GetComponentInChildren<VirtualCamera>(/*includeInactive=*/true))
                virtualCamera->SetLookAt(_player ? ((*_player).*finisher.cameraLookAt).Get() : nullptr);
            camera->SetActive(true);
        }
    if (finisher.hidesPowerShotButton && match)
        SetActive(match->powerShotBtn, false);
}

// The effect is chosen by powerShotType, so this event must come before CheckForNextEnemies resets
// it to Non; after that it does nothing.
void PlayerCombatInput::PlayerLightingEffect() {
    const DataScript* data = DataScript::Instance;
    if (!_player || !data)
        return;
    switch (_player->powerShotType) {
        case PowerShotType::PowerShot:
        case PowerShotType::PunchLastAttack:
            if (rightHand && data->playerSuperPunchLightingEffect)
                Spawn(*data->playerSuperPunchLightingEffect, rightHand->transform().position(),
                      Quat(1, 0, 0, 0));
            // Outside the effect's check, so the sound still plays when the hand or the effect is
            // unassigned.
            PlayOnce(data->powerPunchLightingSound);
            break;
        case PowerShotType::KickLastAttack:
            if (rightFoot && data->playKickLastAttackActionParticle)
                Spawn(*data->playKickLastAttackActionParticle, rightFoot->transform().position(),
                      Quat(1, 0, 0, 0));
            break;
        case PowerShotType::Non:
            break;
    }
}

void PlayerCombatInput::PlayerSound1() {
    if (DataScript::Instance)
        PlayOnce(DataScript::Instance->powerPunchPlayerSound1);
}

void PlayerCombatInput::PlayerSound2() {
    if (DataScript::Instance)
        PlayOnce(DataScript::Instance->powerPunchPlayerSound2);
}

void PlayerCombatInput::PistolSound() {
    if (DataScript::Instance)
        PlayOnce(DataScript::Instance->powerPunchPistolSound);
}

void PlayerCombatInput::PowerPunchHit() {
    PowerHit(rightHand);
}
void PlayerCombatInput::PunchLastAttackHit() {
    PowerHit(leftHand);
}
void PlayerCombatInput::KickLastAttackHit() {
    PowerHit(rightFoot);
}

// Shared by the three hit events, which differ only in the limb where the effect appears. The
// enemy is told of the hit even when there is no DataScript, so the blow does not depend on
// effects or sound.
void PlayerCombatInput::PowerHit(const Ref<SceneObject>& limb) {
    if (const DataScript* data = DataScript::Instance) {
        if (limb && data->playerSuperPunchHitEffect)
            Spawn(*data->playerSuperPunchHitEffect, limb->transform().position(), Quat(1, 0, 0, 0));
        PlayOnce(data->powerPunchHitSound);
    }
    if (EnemyAI* enemy = TargetEnemy())
        enemy->PowerPunchHit();
}

void PlayerCombatInput::KoImageAndSound() {
    GameManager* match = GameManager::Instance;
    if (match)
        SetActive(match->koImg, true);
    const DataScript* data = DataScript::Instance;
    if (!data)
        return;
    // The last object of the match gets the winning sound in place of the plain one; without a
    // match the plain one plays.
    PlayOnce(match && match->isLastObject ? data->koYouWinSound : data->koSound);
    PlayOnce(data->battleEndSound);
}

// Ends the attack: moves the match on, switches the attack's camera off, restores root motion and
// clears the type and the action camera flag.
void PlayerCombatInput::CheckForNextEnemies() {
    GameManager* match = GameManager::Instance;
    if (match) {
        if (match->IsLastEnemy()) {
            match->ActivateNextEnemy();
            // The finisher has already shown the banner; the victory camera takes over from it.
            if (match->isLastObject && match->AllGroupsHandedOver())
                match->ShowVictoryCamera();
        } else {
            // Reverses the panel and vignette changes of StartFinisher, since this fight goes on.
            SetActive(match->gamePlayPanel, true);
            match->HideVignetteEffect();
        }
    }
    // Read before the reset to Non below, because the type is what leads back to the camera and
    // the root motion setting to undo.
    const PowerShotType type = _player ? _player->powerShotType : PowerShotType::Non;
    if (const Finisher* finisher = FinisherFor(type)) {
        if (match)
            SetActive((*match).*finisher->camera, false);
        if (finisher->stopsRootMotion && _controller)
            _controller->SetUseRootMotion(_rootMotionBeforeFinisher);
    }
    if (_player)
        _player->powerShotType = PowerShotType::Non;
    if (match)
        match->isActionCameraActive = false;
}

void PlayerCombatInput::InvokeLevelComplete() {
    if (GameManager::Instance)
        GameManager::Instance->LevelComplete();
}

}  // namespace ff

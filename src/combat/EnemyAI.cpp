/*
 * Drives one enemy's fight frame by frame. Start caches the components, draws the random limits
 * and enrols the enemy; each Update then measures the distance, handles reactions, moves by phase,
 * tries an attack, turns and checks for a fallen player, in that order, and an early return skips
 * every later step. Retreats are ordered through SetWalkBack, which picks a spot and asks for the
 * phase change, while MoveBackward walks there and schedules the return with a delayed call.
 * Integer Range draws leave out their upper bound, which the list indexing here depends on.
 */
#include "combat/EnemyAI.h"

#include <array>
#include <utility>

#include "combat/EnemyHealth.h"
#include "combat/HitData.h"
#include "combat/Player.h"
#include "combat/PlayerHealth.h"
#include "core/AnimatorPerametors.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(EnemyAI)

void EnemyAI::Describe(TypeBuilder<EnemyAI>& t) {
    t.Field("_fightIdleIndex", &EnemyAI::_fightIdleIndex);
    t.Field("randomIdle", &EnemyAI::randomIdle);
    t.Field("minDistance", &EnemyAI::minDistance);
    // enemyStates is inherited, so its plain member pointer carries the base class's type; the
    // cast makes it a member of EnemyAI, the type being described.
    t.Field("enemyStates", static_cast<EnemyStates EnemyAI::*>(&EnemyAI::enemyStates));
    t.Field("rotationSpeed", &EnemyAI::rotationSpeed);
    t.Field("_walkbackMin", &EnemyAI::_walkbackMin);
    t.Field("_walkbackMax", &EnemyAI::_walkbackMax);
    t.Field("waitTime", &EnemyAI::waitTime);
    t.Field("useBlock", &EnemyAI::useBlock);
    t.Field("blockMin", &EnemyAI::blockMin);
    t.Field("blockMax", &EnemyAI::blockMax);
    t.Field("useSingleAttackBlock", &EnemyAI::useSingleAttackBlock);
    t.Field("cancelWalkBack", &EnemyAI::cancelWalkBack);
    t.Field("useTimeBlock", &EnemyAI::useTimeBlock);
    t.Field("timeBlocksCounts", &EnemyAI::timeBlocksCounts);
    t.Field("timeBlockDuration", &EnemyAI::timeBlockDuration);
    t.Field("useHealthToBlockAttack", &EnemyAI::useHealthToBlockAttack);
    t.Field("blockHealthAmount", &EnemyAI::blockHealthAmount);
    t.Field("useRepeatBlock", &EnemyAI::useRepeatBlock);
    t.Field("repeatBlockAfter", &EnemyAI::repeatBlockAfter);
    t.Field("useIdle", &EnemyAI::useIdle);
    t.Field("_idleId", &EnemyAI::_idleId);
    t.Field("_dwarfIdleId", &EnemyAI::_dwarfIdleId);
    // Run-time state, readable by the driver and tests.
    t.Property("distance", [](EnemyAI& e) { return e.distance; });
    t.Property("recivedAttackCounter", [](EnemyAI& e) { return e.recivedAttackCounter; });
    t.Property("powerShotType", [](EnemyAI& e) { return e.powerShotType; });
    t.Field("logPhases", &EnemyAI::logPhases);
    t.Property("phase", [](EnemyAI& e) { return e._phase; });
    // Built on loopPhase rather than _phase, so an enemy hit while retreating still reports
    // walkBack as true throughout the hold.
    t.Property("walkBack", [](EnemyAI& e) { return e.loopPhase() != EnemyPhase::Approach; });
    t.Property("walkBackDone", [](EnemyAI& e) { return e.loopPhase() == EnemyPhase::Pause; });
    t.Property("attackCounter", [](EnemyAI& e) { return e._attackCounter; });
    t.Property("walkBackNumber", [](EnemyAI& e) { return e._walkBackNumber; });
    t.Property("blockNumber", [](EnemyAI& e) { return e._blockNumber; });
    t.Property("isBlockingOnTime", [](EnemyAI& e) { return e._isBlockingOnTime; });
    t.Property("waitAfterBigHitReaction", [](EnemyAI& e) { return IsHold(e._phase); });
    t.Property("targetPosition", [](EnemyAI& e) { return e._targetPosition; });
    t.Operation("AttackRecived", &EnemyAI::AttackRecived);
    t.Operation("BlockAttack", &EnemyAI::BlockAttack);
    t.Operation("OnKnifeHit", &EnemyAI::OnKnifeHit);
    t.Operation("EnemySetupForPowerPunch", &EnemyAI::EnemySetupForPowerPunch);
    t.Operation("PowerPunchHit", &EnemyAI::PowerPunchHit);
    t.Operation("OnDeath", &EnemyAI::OnDeath);
    t.Operation("DisableIdleAnimation", &EnemyAI::DisableIdleAnimation);
    t.Operation("ChangeIdle", &EnemyAI::ChangeIdle);
    t.Operation("CheckForNextEnemies", &EnemyAI::CheckForNextEnemies);
    // SetWaitAfterBigHit, WalkBackFinish and ResetBlockTimer are also passed as strings to
    // CallLater, so a rename has to be made in both places.
    t.Operation("SetWaitAfterBigHit", &EnemyAI::SetWaitAfterBigHit);
    t.Operation("WalkBackFinish", &EnemyAI::WalkBackFinish);
    t.Operation("ResetBlockTimer", &EnemyAI::ResetBlockTimer);
}

namespace {
Random& Draw() {
    return Engine::Current().random();
}
}  // namespace

void EnemyAI::Start() {
    _anim = GetComponent<Animator>();
    _agent = GetComponent<NavAgent>();
    _audioSource = GetComponent<AudioSource>();
    _impulseSource = GetComponent<CameraImpulseSource>();
    _thisEnemyHealth = GetComponent<EnemyHealth>();
    // Without a match or a player the three player references stay empty, which is why later code
    // tests each one before use.
    if (GameManager::Instance && GameManager::Instance->player) {
        SceneObject& player = *GameManager::Instance->player;
        _playerAnimator = player.GetComponent<Animator>();
        _player = player.GetComponent<Player>();
        _playerHealth = player.GetComponent<PlayerHealth>();
    }
    DrawIdles();
    _targetPosition = PlayerPosition();
    FindLimbs();
    // With the default limits 1 and 5 this plans 1 to 4 attacks before a retreat; SetWalkBack
    // draws a new number for each round.
    _walkBackNumber = Draw().Range(_walkbackMin, _walkbackMax);
    _blockNumber = Draw().Range(blockMin, blockMax);
    // OnDeath takes the enemy off this roster again.
    if (LevelData::Instance)
        LevelData::Instance->AddEnemy(&object());
}

void EnemyAI::DrawIdles() {
    if (!_anim)
        return;
    // The default list has six entries, so Range(0, 6) gives an index from 0 to 5; the empty check
    // keeps the draw from indexing a list with nothing in it.
    if (randomIdle && !_fightIdleIndex.empty())
        _anim->SetFloat(
            AnimatorPerametors::FightIdle,
            _fightIdleIndex[static_cast<size_t>(Draw().Range(0, static_cast<int>(_fightIdleIndex.size())))]);
    if (!useIdle)
        return;
    // Entry 0 of either list is never drawn; a list with fewer than two entries offers nothing.
    if (_idleId.size() > 1)
        _anim->SetFloat(AnimatorPerametors::IdleId,
                        _idleId[static_cast<size_t>(Draw().Range(1, static_cast<int>(_idleId.size())))]);
    if (_dwarfIdleId.size() > 1)
        _anim->SetFloat(
            AnimatorPerametors::DwarfIdleId,
            _dwarfIdleId[static_cast<size_t>(Draw().Range(1, static_cast<int>(_dwarfIdleId.size())))]);
    _anim->SetBool(AnimatorPerametors::UseIdle, true);
}

// With no player to look up, the enemy's own position is returned, so distance reads 0 and
// RotateToWardPlayer has nothing to turn to.
Vec3 EnemyAI::PlayerPosition() const {
    const GameManager* match = GameManager::Instance;
    return match && match->player ? match->player->transform().position() : transform().position();
}

void EnemyAI::Update() {
    // Measured before the early return below, so Check4Hit has a current distance even in frames
    // where the enemy does nothing else.
    distance = glm::distance(transform().position(), PlayerPosition());
    const GameManager* match = GameManager::Instance;
    if (enemyStates == EnemyStates::Death || powerShotType != PowerShotType::Non || !match ||
        !match->isGameStarted)
        return;
    const PlayerSate playerState = _player ? _player->playerSate : PlayerSate::Non;
    // Tested on loopPhase, so the shot also turns a held Approach into a Retreat that begins once
    // the hold ends. After that the test fails, and the retreat is not ordered again every frame.
    if (playerState == PlayerSate::PowerShot && loopPhase() == EnemyPhase::Approach) {
        // MoveForward is what normally clears Walk, and it stops running once the phase leaves
        // Approach.
        if (_anim)
            _anim->SetBool(AnimatorPerametors::Walk, false);
        SetWalkBack();
    }
    // Taken out before the test below: inside the || it would be skipped while a reaction plays,
    // and the leftover latch would start React again later. Frames that return above leave it set.
    const bool knifeHit = std::exchange(_knifeHitWait, false);
    if (enemyStates == EnemyStates::Reaction || knifeHit) {
        React();
        return;
    }
    if (!Move(playerState))
        return;
    // loopPhase lets an enemy holding still keep attacking if the hold interrupted its approach.
    // The transition check stops the trigger from being set again while the animator is still
    // blending out of idle.
    if (enemyStates == EnemyStates::Idle && distance <= minDistance && loopPhase() == EnemyPhase::Approach &&
        _anim && !_anim->IsInTransition(0) && playerState != PlayerSate::Attack &&
        playerState != PlayerSate::PowerShot)
        Attack();
    const bool facesPlayer = enemyStates == EnemyStates::Idle || enemyStates == EnemyStates::WalkBack ||
                             enemyStates == EnemyStates::Attacking;
    // The agent would turn the body along its path, away from the player during a retreat, so its
    // steering is switched off whenever RotateToWardPlayer does the turning.
    if (_agent)
        _agent->updateRotation = !facesPlayer;
    if (facesPlayer)
        RotateToWardPlayer();
    if (_playerHealth && _playerHealth->isDead)
        SetWalkBack();
}

void EnemyAI::MoveForward() {
    // The destination is renewed each frame so that the path follows a moving player. At exactly
    // minDistance the enemy stops, and Update's <= test lets it attack from there.
    if (distance > minDistance) {
        _targetPosition = PlayerPosition();
        if (_anim)
            _anim->SetBool(AnimatorPerametors::Walk, true);
        if (_agent) {
            _agent->updatePosition = true;
            _agent->SetDestination(_targetPosition);
        }
        return;
    }
    if (_agent)
        _agent->ResetPath();
    if (_anim)
        _anim->SetBool(AnimatorPerametors::Walk, false);
}

// Uses _anim unchecked; the caller must have tested it, as Update does.
void EnemyAI::Attack() {
    _anim->SetInteger(AnimatorPerametors::AttackId, Draw().Range(1, 6));
    _anim->SetTrigger(AnimatorPerametors::Attack);
    // With _walkBackNumber at 3, the third attack orders the retreat and SetWalkBack zeroes the
    // count. If a timed block refuses the retreat, the count stays, so the next attack asks again.
    if (++_attackCounter >= _walkBackNumber)
        SetWalkBack();
}

void EnemyAI::SetWalkBack() {
    // A timed block may forbid retreating while it lasts.
    if (cancelWalkBack && _isBlockingOnTime)
        return;
    GetWalkBackPosition();
    // A retreat ordered during a retreat or its pause only moves the target.
    if (loopPhase() == EnemyPhase::Approach)
        ChangeLoopPhase(EnemyPhase::Retreat);
    _attackCounter = 0;
    _walkBackNumber = Draw().Range(_walkbackMin, _walkbackMax);
}

// Tries spots behind the enemy in order of preference and keeps the first the agent can path to.
// The target is assigned before the test, so when none is reachable, or there is no agent, it ends
// as the last candidate, the enemy's own position; MoveBackward then measures 0 and goes straight
// to Pause.
void EnemyAI::GetWalkBackPosition() {
    const Vec3 p = transform().position();
    const Vec3 f = transform().forward();
    const Vec3 r = transform().right();
    const std::array<Vec3, 8> candidates{p - 2.0f * f,
                                         p - 3.0f * f,
                                         p - 2.0f * f - r * 0.5f,
                                         p - 2.0f * f + r * 0.5f,
                                         p - 2.0f * f - r,
                                         p - 2.0f * f + r,
                                         p - f,
                                         p};
    for (const Vec3& candidate : candidates) {
        _targetPosition = candidate;
        if (_agent && _agent->CalculatePath(candidate))
            return;
    }
}

void EnemyAI::MoveBackward() {
    if (_anim)
        _anim->SetBool(AnimatorPerametors::WalkBack, true);
    if (_agent) {
        _agent->updatePosition = true;
        _agent->SetDestination(_targetPosition);
    }
    const float d = glm::distance(transform().position(), _targetPosition);
    // Keeps walking only between 0.5 and 5 from the spot. The candidates lie at most 3 away, so a
    // distance over 5 means the enemy was displaced, and the walk is given up.
    if (d >= 0.5f && d <= 5)
        return;
    if (_agent)
        _agent->ResetPath();
    if (_anim)
        _anim->SetBool(AnimatorPerametors::WalkBack, false);
    ChangeLoopPhase(EnemyPhase::Pause);
    // Scheduled once per retreat, because the change to Pause above stops Move from calling this
    // method again.
    CallLater("WalkBackFinish", 2);
}

void EnemyAI::RotateToWardPlayer() {
    _direction = PlayerPosition() - transform().position();
    // A zero-length direction gives LookRotation nothing to face.
    if (glm::length(_direction) < 1e-5f)
        return;
    // Covers a share of the remaining angle each frame: at speed 2 and a 0.02 s frame, t is 0.04.
    // The cap at 1 stops a long frame from turning past the player.
    const float t = std::min(1.0f, rotationSpeed * Engine::Current().clock().deltaTime());
    transform().SetRotation(math::Slerp(transform().rotation(), math::LookRotation(_direction), t));
}

void EnemyAI::ChangeIdle() {
    // The first two calls only count; the third resets the counter and fires the trigger.
    if (++_changeIdleCounter <= 2)
        return;
    _changeIdleCounter = 0;
    if (_anim)
        _anim->SetTrigger(AnimatorPerametors::ChangeIdle);
}

void EnemyAI::DisableIdleAnimation() {
    // The guidance point may wake a group before its first frame has run.
    if (auto* anim = _anim ? _anim.Get() : GetComponent<Animator>())
        anim->SetBool(AnimatorPerametors::UseIdle, false);
}

}  // namespace ff

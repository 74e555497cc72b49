// The enemy's side of every blow: its own blow landing on the player, the player's blows and the
// knife landing on it, its blocks, the finishers it receives, its death and the hand-over.
#include <string>

#include "combat/DataScript.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/HitData.h"
#include "combat/Player.h"
#include "combat/PlayerCombatInput.h"
#include "combat/PlayerHealth.h"
#include "core/AnimatorPerametors.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"

namespace ff {

namespace {
// Trigger names on the damage image's animator; Check4Hit draws 1 to 3 and subtracts 1 to index
// them.
constexpr std::string_view kDamageFlashes[] = {"1", "2", "3"};
}  // namespace

void EnemyAI::Check4Hit(const HitData& hitData) {
    // Uses the distance from the latest Update, so a player who has stepped out of reach since the
    // swing began takes no damage and no hit sound is played.
    if (distance > hitData.attackDistance)
        return;
    // A finisher under way is never interrupted by the enemy it is aimed at, or by any other.
    if (_player && _player->powerShotType != PowerShotType::Non)
        return;
    Character::Check4Hit(hitData);
    if (_audioSource && hitData.hitSound)
        _audioSource->PlayOneShot(hitData.hitSound, 1);
    if (_playerHealth)
        _playerHealth->ApplyDamage(kBlowDamage);
    const GameManager* match = GameManager::Instance;
    const int flash = Engine::Current().random().Range(1, 4);
    if (match && match->damageImageAnimator)
        match->damageImageAnimator->SetTrigger(kDamageFlashes[flash - 1]);
    Shake(0.6f);
    // Tested after the damage, so a blow that kills the player does not also trigger a stagger.
    if (_playerHealth && _playerHealth->isDead)
        return;
    if (!_playerAnimator || !match || !match->player)
        return;
    if (hitData.reactionType == ReactionType::SmallHit)
        _playerAnimator->SetInteger("ReactionID", 0);
    if (hitData.reactionType == ReactionType::BigHit)
        _playerAnimator->SetInteger("ReactionID", 1);
    _playerAnimator->SetInteger("HitDirection", GetAngle(match->player->transform()));
    _playerAnimator->SetTrigger("TriggerReaction");
}

// The reaction is triggered before the damage because ApplyDamage may kill the enemy and lead to
// OnDeath, whose animation then has to come after the hit's.
void EnemyAI::AttackRecived(const HitData& hitData) {
    if (useSingleAttackBlock)
        ++recivedAttackCounter;
    if (hitData.reactionType == ReactionType::BigHit)
        BigHit();
    if (hitData.reactionType == ReactionType::SmallHit)
        SmallHit();
    if (_thisEnemyHealth)
        _thisEnemyHealth->ApplyDamage(hitData.damage);
}

// Draws reaction 1 or 2; OnKnifeHit sets the same parameter to 2 without a draw.
void EnemyAI::SmallHit() {
    if (_anim) {
        _anim->SetInteger(AnimatorPerametors::SmallHitReactionId, Engine::Current().random().Range(1, 3));
        _anim->SetTrigger(AnimatorPerametors::SmallHit);
    }
    Shake(0.5f);
}

void EnemyAI::BigHit() {
    const GameManager* match = GameManager::Instance;
    if (_anim && match && match->player) {
        _anim->SetInteger(AnimatorPerametors::HitDirection, GetAngle(match->player->transform()));
        _anim->SetTrigger(AnimatorPerametors::TriggerReaction);
    }
    Shake(0.8f);
}

// Answering has a side effect: it may use up one timed block. The timer is started before the flag
// is read at the end, so the very blow that starts it is blocked as well.
bool EnemyAI::CheckBlock() {
    // With the health option on, blocking begins at blockHealthAmount itself: at 50, an enemy with
    // 50 health qualifies and one with 51 does not. A missing health component counts as not
    // allowed.
    const bool healthAllows =
        !useHealthToBlockAttack || (_thisEnemyHealth && _thisEnemyHealth->health <= blockHealthAmount);
    if (useTimeBlock && !_isBlockingOnTime && timeBlocksCounts > 0 && healthAllows)
        StartBlockTimer();
    // Only useSingleAttackBlock raises this counter. With _blockNumber at 3, three blows land and
    // the fourth is blocked. The drawn number has to stay above 0, since a counter of 0 would
    // already meet it and block every blow.
    if (recivedAttackCounter >= _blockNumber)
        return true;
    return _isBlockingOnTime || ReadsAMasher();
}

bool EnemyAI::ReadsAMasher() const {
    if (!useRepeatBlock)
        return false;
    const GameManager* match = GameManager::Instance;
    // With no match, player or input component there is no streak to read, and the answer is no
    // block.
    const PlayerCombatInput* player =
        match && match->player ? match->player->GetComponent<PlayerCombatInput>() : nullptr;
    // With repeatBlockAfter at 3, a streak of 3 gets through and a streak of 4 is blocked.
    return player && player->sameKeyStreak() > repeatBlockAfter;
}

// CheckBlock calls this only while no timed block is running, so there is one pending reset at a
// time; a second start would let the first reset cut the new block short.
void EnemyAI::StartBlockTimer() {
    _isBlockingOnTime = true;
    --timeBlocksCounts;
    CallLater("ResetBlockTimer", timeBlockDuration);
}

void EnemyAI::ResetBlockTimer() {
    _isBlockingOnTime = false;
}

void EnemyAI::BlockAttack() {
    if (_anim)
        _anim->SetTrigger(AnimatorPerametors::Block);
    // Whatever caused the block, the count starts over here and a new limit is drawn, 2 to 4 with
    // the defaults.
    recivedAttackCounter = 0;
    _blockNumber = Engine::Current().random().Range(blockMin, blockMax);
}

void EnemyAI::AttackBlocking(Vec3 pos) {
    const DataScript* data = DataScript::Instance;
    // The quaternion is the identity, w first: the particles appear unrotated at the striking
    // limb.
    if (data && data->enemyBlockParticles)
        Spawn(*data->enemyBlockParticles, pos, Quat(1, 0, 0, 0));
    if (data && _audioSource && data->blockSound)
        _audioSource->PlayOneShot(data->blockSound, 1);
    Shake(1);
}

// Goes around CheckBlock and leaves recivedAttackCounter alone, so a knife hit is not blocked here
// and does not bring the next block closer.
void EnemyAI::OnKnifeHit() {
    _knifeHitWait = true;
    if (_anim) {
        _anim->SetInteger(AnimatorPerametors::SmallHitReactionId, 2);
        _anim->SetTrigger(AnimatorPerametors::SmallHit);
    }
    Shake(0.5f);
    if (_thisEnemyHealth)
        _thisEnemyHealth->ApplyDamage(kKnifeDamage);
}

// Copies the player's finisher type, so the player must have set it before this call. From then on
// any value but Non makes Update return early, and OnDeath uses it to pick the death animation.
void EnemyAI::EnemySetupForPowerPunch() {
    powerShotType = _player ? _player->powerShotType : PowerShotType::Non;
    if (_agent)
        _agent->ResetPath();
    if (!_anim)
        return;
    // With Update returning early, no later frame would clear these flags or stop the agent, so
    // both are done here. The zero-length fade puts the enemy in its fight idle at once.
    _anim->SetBool(AnimatorPerametors::Walk, false);
    _anim->SetBool(AnimatorPerametors::WalkBack, false);
    _anim->CrossFade(AnimatorPerametors::FightIdle, 0);
}

// Nothing here kills directly: death follows only if kFinisherDamage brings health to 0 or below
// in EnemyHealth::ApplyDamage.
void EnemyAI::PowerPunchHit() {
    if (_thisEnemyHealth)
        _thisEnemyHealth->ApplyDamage(kFinisherDamage);
    Shake(3);
}

// Reached by name from EnemyHealth::ApplyDamage, whose dead flag lets it through once. It runs
// inside the call that dealt the damage, so the rest of AttackRecived, OnKnifeHit or PowerPunchHit
// continues on an enemy already dead.
void EnemyAI::OnDeath() {
    if (_anim) {
        // A finisher fades straight into its matching victim state; an ordinary death goes through
        // the animator's Death trigger.
        switch (powerShotType) {
            case PowerShotType::KickLastAttack:
                _anim->CrossFade(AnimatorPerametors::KickLastAttackReaction, 0.25f);
                break;
            case PowerShotType::PunchLastAttack:
                _anim->CrossFade(AnimatorPerametors::PunchLastAttackReaction, 0.25f);
                break;
            case PowerShotType::PowerShot:
                _anim->CrossFade(AnimatorPerametors::PowerShotReaction, 0.25f);
                break;
            case PowerShotType::Non:
                _anim->SetTrigger(AnimatorPerametors::Death);
                break;
        }
    }
    const DataScript* data = DataScript::Instance;
    if (data && _audioSource && data->enemyDeathSound)
        _audioSource->PlayOneShot(data->enemyDeathSound, 1);
    if (_agent)
        _agent->ResetPath();
    object().SetTag(std::string(Helper::Tags::DeadEnemy));
    if (LevelData::Instance)
        LevelData::Instance->RemoveEnemy(&object());
}

void EnemyAI::CheckForNextEnemies() {
    GameManager* match = GameManager::Instance;
    if (!match || !match->IsLastEnemy())
        return;
    // Has to come before the test below, which asks whether this hand-over was the last one.
    match->ActivateNextEnemy();
    // The marker is set as soon as the final group appears, so only a hand-over that has just
    // ended the final fight brings on the victory.
    if (!match->isLastObject || !match->AllGroupsHandedOver())
        return;
    match->ShowVictoryCamera();
    if (DataScript::Instance && SoundManager::Instance)
        SoundManager::Instance->PlaySound(DataScript::Instance->koYouWinSound, 1);
    if (match->koImg)
        match->koImg->SetActive(true);
}

void EnemyAI::Shake(float strength) {
    // The same strength goes to all three axes; callers range from 0.5 for a small hit to 3 for a
    // finisher.
    if (_impulseSource)
        _impulseSource->GenerateImpulse(Vec3(strength));
}

}  // namespace ff

#pragma once
// One enemy fighter's behaviour: walks to the player, attacks in range, retreats after a few
// attacks, always faces the player and holds still after a hit; lands its blows on the player,
// reacts to the player's blows and the knife, blocks in its authored ways, takes part in the
// player's finishers, dies once, and hands the fight to the next group when its group is beaten.
#include <vector>

#include "combat/Character.h"
#include "combat/CombatTypes.h"
#include "combat/EnemyPhase.h"
#include "core/EnemyStateHolder.h"
#include "core/PlayerSate.h"
#include "platform/math/Math.h"

namespace ff {

class Animator;
class AudioSource;
class CameraImpulseSource;
class EnemyHealth;
class NavAgent;
class Player;
class PlayerHealth;

class EnemyAI : public Character, public EnemyStateHolder {
    FF_TYPE(EnemyAI, Character)
public:
    static void Describe(TypeBuilder<EnemyAI>& t);
    // Player blows are blocked only from this close.
    static constexpr float kBlockRange = 2;
    static constexpr int kBlowDamage = 10;
    static constexpr int kKnifeDamage = 5;
    static constexpr int kFinisherDamage = 100;

    void Start() override;
    void Update() override;

    // The enemy's own blow, at the impact frame of its attack clips.
    void Check4Hit(const HitData& hitData) override;
    // A player's blow landed and was not blocked: the reaction it asks for, and the damage.
    void AttackRecived(const HitData& hitData);
    // Whether the blow now on its way is blocked (may start a timed block).
    bool CheckBlock();
    void BlockAttack();
    // A blocked blow reached its impact; `pos` is where the player's striking limb is.
    void AttackBlocking(Vec3 pos);
    void OnKnifeHit();
    // A finisher starts against this enemy: it stops and waits to be placed.
    void EnemySetupForPowerPunch();
    // A finisher's impact: always fatal.
    void PowerPunchHit();
    void OnDeath();
    // The player reached this group's point: leave the relaxed idle.
    void DisableIdleAnimation();

    std::vector<float> _fightIdleIndex{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    bool randomIdle = false;
    float minDistance = 0;
    float distance = 0;
    float rotationSpeed = 2;
    int _walkbackMin = 1;
    int _walkbackMax = 5;
    float waitTime = 1;
    bool useBlock = false;
    int blockMin = 2;
    int blockMax = 5;
    int recivedAttackCounter = 0;
    bool useSingleAttackBlock = false;
    bool cancelWalkBack = false;
    bool useTimeBlock = false;
    int timeBlocksCounts = 1;
    int timeBlockDuration = 5;
    bool useHealthToBlockAttack = false;
    int blockHealthAmount = 50;
    // Reads a masher: with useBlock, a blow that is the (repeatBlockAfter + 1)-th in a row from the
    // player's same attack key is blocked, so mixing blows is the way through.
    bool useRepeatBlock = false;
    int repeatBlockAfter = 3;
    PowerShotType powerShotType = PowerShotType::Non;
    bool useIdle = false;
    std::vector<float> _idleId{1, 2, 3, 4, 5};
    std::vector<float> _dwarfIdleId{1, 2, 3, 4, 5};
    // Writes every change of this enemy's phase to the debug log, for following one enemy's
    // decisions from the driver.
    bool logPhases = false;

    EnemyPhase phase() const { return _phase; }
    // The phase of the approach-retreat-pause loop; during a hold, the one it will return to.
    EnemyPhase loopPhase() const { return IsHold(_phase) ? _heldPhase : _phase; }

private:
    friend class EnemyAIProbe;
    bool ReadsAMasher() const;

    // Every change of the phase passes through here: checked against kEnemyPhaseChanges (in
    // builds with assertions) and, with logPhases, logged.
    void ChangePhase(EnemyPhase to);
    // The loop's own changes (a retreat ordered, a retreat or pause ending). During a hold they
    // change the phase the hold returns to, under the same check and log.
    void ChangeLoopPhase(EnemyPhase to);
    void LogPhaseChange(EnemyPhase from, EnemyPhase to, bool afterHold) const;
    // A reaction or knife hit: starts a hold, or keeps the one under way (its end stays put).
    void React();
    void StartHold();
    // This frame's movement, by phase. False when the frame's work stops here: the player has
    // fallen, so the enemy neither attacks nor turns.
    bool Move(PlayerSate playerState);

    void SetWalkBack();
    void MoveBackward();
    void MoveForward();
    void Attack();
    void RotateToWardPlayer();
    void GetWalkBackPosition();
    void SetWaitAfterBigHit();
    void WalkBackFinish();
    void ChangeIdle();
    void CheckForNextEnemies();
    void StartBlockTimer();
    void ResetBlockTimer();
    void SmallHit();
    void BigHit();
    void Shake(float strength);
    void DrawIdles();
    Vec3 PlayerPosition() const;

    EnemyPhase _phase = EnemyPhase::Approach;
    // The loop phase a hold interrupted; meaningful only during a hold.
    EnemyPhase _heldPhase = EnemyPhase::Approach;
    int _walkBackNumber = 0;
    int _attackCounter = 0;
    Vec3 _targetPosition{0};
    Ref<Animator> _anim;
    Ref<NavAgent> _agent;
    Ref<AudioSource> _audioSource;
    Ref<CameraImpulseSource> _impulseSource;
    Ref<EnemyHealth> _thisEnemyHealth;
    Ref<Animator> _playerAnimator;
    Ref<Player> _player;
    Ref<PlayerHealth> _playerHealth;
    int _blockNumber = 0;
    // The timed block is its own timer beside the phase: the player's blows start it in any
    // phase and it ends on its own delayed call. With cancelWalkBack it refuses retreats.
    bool _isBlockingOnTime = false;
    // A knife hit, landing between frames, asks the next frame in which the enemy acts to start a
    // hold. A latch rather than a phase: it may land in any phase, in a hold or while the enemy
    // is inert, and it is spent by that frame whatever the phase is then.
    bool _knifeHitWait = false;
    Vec3 _direction{0};
    int _changeIdleCounter = 0;
};

}  // namespace ff

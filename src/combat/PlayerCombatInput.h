#pragma once
// The player fighter's combat input: drives the melee kit's locomotion, sprint and block from
// the input, turns keys into attacks on the nearest enemy, lands or deflects each blow at its
// impact, throws the knife, and runs the power shot and the two finishers with their cameras.
#include <memory>

#include "combat/Character.h"
#include "combat/CombatTypes.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace ff {

class Animator;
class AudioClip;
class AudioSource;
class EnemyAI;
class Input;
class MeleeManager;
class Player;
class PlayerHealth;
class ThirdPersonCamera;
class ThirdPersonController;

class PlayerCombatInput : public Character {
    FF_TYPE(PlayerCombatInput, Character)
public:
    static void Describe(TypeBuilder<PlayerCombatInput>& t);
    // Enemies are targeted only nearer than this.
    static constexpr float kTargetRange = 5;
    // In a fight, the targeted enemy is kept faced while nearer than this: moving away backs off
    // from it and moving sideways circles it, rather than turning the fighter's back to it.
    static constexpr float kFaceRange = 4;
    // The power shot and the finishers reach this far.
    static constexpr float kPowerRange = 2;
    // A finisher replaces a weak attack or kick on the last enemy at this health or below.
    static constexpr int kFinisherHealth = 20;
    static constexpr float kBlockedBlowStamina = 50;
    static constexpr int kKickAttackId = 5;
    static constexpr int kPunchCombo1AttackId = 6;
    static constexpr int kPunchCombo2AttackId = 7;

    // One candidate of a target selection.
    struct Enemies {
        SceneObject* Enemy = nullptr;
        float Distance = 0;
    };

    void Start() override;
    void Update() override;

    // Animation events of the attack clips: ahead of the impact, and at it.
    void CheckForEnemyBlock();
    void Check4Hit(const HitData& hitData) override;
    // Animation event of the throw clip, at the release.
    void ThrowEvent();

    // Animation events of the finisher clips.
    void PlayerLightingEffect();
    void PlayerSound1();
    void PlayerSound2();
    void PistolSound();
    void PowerPunchHit();
    void PunchLastAttackHit();
    void KickLastAttackHit();
    void KoImageAndSound();
    void CheckForNextEnemies();
    void InvokeLevelComplete();

    bool IsBlocking() const { return isBlocking; }
    void SetIsBlocking(bool blocking) { isBlocking = blocking; }
    bool attackBlocked() const { return _attackBlocked; }
    // The block key is held: the fighter keeps its guard up (a pose only; it stops no blow).
    bool guardUp() const { return _guardUp; }
    // How many blows in a row came from the same attack key, each within kMashGap of the last:
    // what an enemy that reads a masher watches.
    int sameKeyStreak() const { return _sameKeyStreak; }
    static constexpr double kMashGap = 1.2;

    Ref<MeleeManager> meleeManager;
    // The block key went down in this frame.
    bool isBlocking = false;
    bool lockMeleeInput = false;
    Ref<AudioSource> audioSource;
    // The enemy the next blow can reach; empty when none is near.
    Ref<SceneObject> target;

private:
    struct Finisher;

    // The kit's movement, sprint and camera, as its own input component would run them.
    void BasicInput(const Input& input);
    // The enemy the fighter keeps facing while it moves, if any.
    const SceneObject* OpponentToFace() const;
    void AttackInput(const Input& input);
    void NoteBlowKey(KeyCode key);
    bool StaminaCondition() const;
    bool StrongAttackAllowed() const;
    static bool PowerShotOffered();
    void WeakAttack();
    void StrongAttack();
    void Kick();
    void PunchCombo(int attackId);
    void PowerShotKey();
    void KnifeThrow();
    // Picks the nearest live enemy under 5 units and faces it at once.
    void SelectTarget();
    bool FinisherCondition() const;
    // No blow queued and no guard: attacks are not taken this frame.
    void DropAttackInput();
    // The level is over: no walking, no blow, no guard.
    void StandStill();
    // From a finisher's start to its end (its cinematic), the finisher owns the fighter.
    bool FinisherRunning() const;
    float TargetDistance() const;
    EnemyAI* TargetEnemy() const;
    void FaceAlong(Vec3 direction);
    // The way a knife is thrown: away from the camera `view`, over the ground (see the definition).
    Vec3 AwayFromView(const Transform& view) const;
    // The share of the way from the camera to the fighter that lies over the ground below which
    // the camera counts as looking down from above.
    static constexpr float kSteepView = 0.5f;
    const Transform* ViewTransform() const;
    void PlayOnce(const std::shared_ptr<AudioClip>& clip);
    void SetAttack(int attackId);

    void StartFinisher(const Finisher& finisher);
    void PowerHit(const Ref<SceneObject>& limb);
    static const Finisher* FinisherFor(PowerShotType type);

    Ref<Player> _player;
    bool _attackBlocked = false;
    bool _guardUp = false;
    int _lastBlowKey = -1;
    double _lastBlowAt = -1e9;
    int _sameKeyStreak = 0;
    Ref<ThirdPersonController> _controller;
    Ref<ThirdPersonCamera> _followCamera;
    Ref<Animator> _animator;
    Ref<PlayerHealth> _health;
    // Root motion as it was before a finisher turned it off, given back at the finisher's end.
    bool _rootMotionBeforeFinisher = false;
};

}  // namespace ff

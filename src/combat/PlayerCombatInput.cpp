/*
 * Turns key presses into animator triggers and resolves the blows later, when the clips raise
 * their events. Update checks death, then the level's end, then moves the fighter, and takes
 * attacks last, so a locked attack input does not stop movement. SelectTarget fixes the target at
 * the key press; CheckForEnemyBlock may then set _attackBlocked, and Check4Hit uses both at the
 * impact. A running finisher, read from the Player component, holds back movement and new attacks
 * alike. A knife throw bypasses the target: KnifeThrow turns the fighter and ThrowEvent spawns the
 * knife along that facing.
 */
#include "combat/PlayerCombatInput.h"

#include <vector>

#include "combat/DataScript.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/HitData.h"
#include "combat/Knife.h"
#include "combat/Player.h"
#include "combat/PlayerHealth.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/melee/ThirdPersonCamera.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace ff {

FF_REGISTER_TYPE(PlayerCombatInput)

void PlayerCombatInput::Describe(TypeBuilder<PlayerCombatInput>& t) {
    t.Field("meleeManager", &PlayerCombatInput::meleeManager);
    t.Field("isBlocking", &PlayerCombatInput::isBlocking);
    t.Field("lockMeleeInput", &PlayerCombatInput::lockMeleeInput);
    t.Field("audioSource", &PlayerCombatInput::audioSource);
    t.Field("target", &PlayerCombatInput::target);
    t.Property("IsBlocking", &PlayerCombatInput::IsBlocking, &PlayerCombatInput::SetIsBlocking);
    t.Property("attackBlocked", &PlayerCombatInput::attackBlocked);
    t.Property("guardUp", &PlayerCombatInput::guardUp);
    t.Property("sameKeyStreak", &PlayerCombatInput::sameKeyStreak);
    // Operations are reached by these names, so a renamed string must also be changed wherever a
    // clip's event calls it.
    t.Operation("CheckForEnemyBlock", &PlayerCombatInput::CheckForEnemyBlock);
    t.Operation("ThrowEvent", &PlayerCombatInput::ThrowEvent);
    t.Operation("PlayerLightingEffect", &PlayerCombatInput::PlayerLightingEffect);
    t.Operation("PlayerSound1", &PlayerCombatInput::PlayerSound1);
    t.Operation("PlayerSound2", &PlayerCombatInput::PlayerSound2);
    t.Operation("PistolSound", &PlayerCombatInput::PistolSound);
    t.Operation("PowerPunchHit", &PlayerCombatInput::PowerPunchHit);
    t.Operation("PunchLastAttackHit", &PlayerCombatInput::PunchLastAttackHit);
    t.Operation("KickLastAttackHit", &PlayerCombatInput::KickLastAttackHit);
    t.Operation("KoImageAndSound", &PlayerCombatInput::KoImageAndSound);
    t.Operation("CheckForNextEnemies", &PlayerCombatInput::CheckForNextEnemies);
    t.Operation("InvokeLevelComplete", &PlayerCombatInput::InvokeLevelComplete);
}

namespace {
// The follow camera of the kit that keeps `fighter` in view, if the scene has one.
ThirdPersonCamera* FollowCameraOf(const SceneObject& fighter) {
    Scene* scene = fighter.scene();
    if (!scene)
        return nullptr;
    std::vector<ThirdPersonCamera*> cameras;
    scene->root().GetComponentsInChildren(cameras);
    // Cameras following another object are passed over, so the fighter never takes its directions
    // from someone else's view.
    for (ThirdPersonCamera* camera : cameras)
        if (camera->target.Get() == &fighter)
            return camera;
    return nullptr;
}
}  // namespace

void PlayerCombatInput::Start() {
    FindLimbs();
    _player = GetComponent<Player>();
    // References already assigned are kept; the fighter's own components fill in only the empty
    // ones.
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
    if (!meleeManager)
        meleeManager = GetComponent<MeleeManager>();
    _controller = GetComponent<ThirdPersonController>();
    _animator = GetComponent<Animator>();
    _health = GetComponent<PlayerHealth>();
    _followCamera = FollowCameraOf(object());
    if (_controller)
        _rootMotionBeforeFinisher = _controller->useRootMotion;
}

void PlayerCombatInput::Update() {
    const Input* input = Input::Current();
    if (!input || !_controller)
        return;
    // The kit's controller knows nothing of the game's health: a fallen player must not walk.
    if (_health)
        _controller->isDead = _health->isDead;
    // This test follows the copy from _health, so a death stops input in the same frame it is
    // seen.
    if (_controller->isDead)
        return;
    if (GameManager::Instance && GameManager::Instance->isLevelOver) {
        StandStill();
        return;
    }
    BasicInput(*input);
    // A key mashed through a finisher's cinematic would start another finisher over it, whose
    // end switches off only its own camera.
    if (!_controller->MeleeAttackConditions() || lockMeleeInput || FinisherRunning()) {
        DropAttackInput();
        return;
    }
    AttackInput(*input);
    // Either flag raises the guard: isBlocking covers the frame of the press, _guardUp the whole
    // time the key is held.
    _controller->SetBlocking(isBlocking || _guardUp);
}

void PlayerCombatInput::DropAttackInput() {
    // A trigger left set could start its blow once attacks are allowed again, so pending ones are
    // cleared along with the guard.
    _controller->ResetAttackTriggers();
    isBlocking = false;
    _guardUp = false;
    _controller->SetBlocking(false);
}

void PlayerCombatInput::StandStill() {
    _controller->Sprint(false);
    // Move is still called, with a zero axis, so the controller is told to stop instead of merely
    // hearing nothing new.
    _controller->Move(Vec2(0), ViewTransform(), Engine::Current().clock().deltaTime());
    DropAttackInput();
}

const Transform* PlayerCombatInput::ViewTransform() const {
    // The main camera takes precedence and the follow camera is the fallback. With neither the
    // result is null, which callers must allow for.
    if (const Camera* camera = Camera::main())
        return &camera->transform();
    return _followCamera ? &_followCamera->transform() : nullptr;
}

void PlayerCombatInput::BasicInput(const Input& input) {
    // A finisher places the fighters for its cinematic: the player stays where it was put.
    const bool finisherRunning = FinisherRunning();
    const Vec2 move = finisherRunning ? Vec2(0) : input.moveAxis();
    const bool attacking = _player && _player->playerSate == PlayerSate::Attack;
    // Sprint is set before the opponent is chosen because isSprinting, read just below, decides
    // whether the fighter faces anyone.
    _controller->Sprint(input.GetKey(KeyCode::LeftShift) && !attacking && !finisherRunning);
    // A sprint runs away properly, turned the way it goes.
    const SceneObject* opponent = finisherRunning || _controller->isSprinting ? nullptr : OpponentToFace();
    if (opponent) {
        const Vec3 at = opponent->transform().position();
        _controller->FaceWhileMoving(&at);
    } else {
        _controller->FaceWhileMoving(nullptr);
    }
    _controller->Move(move, ViewTransform(), Engine::Current().clock().deltaTime());
}

const SceneObject* PlayerCombatInput::OpponentToFace() const {
    const GameManager* match = GameManager::Instance;
    if (!match || !match->isGameStarted || !target)
        return nullptr;
    // An enemy without an EnemyHealth component still counts as an opponent; one whose health has
    // reached 0 is no longer faced.
    const EnemyHealth* health = target->GetComponent<EnemyHealth>();
    if (health && health->health <= 0)
        return nullptr;
    return TargetDistance() < kFaceRange ? target.Get() : nullptr;
}

void PlayerCombatInput::AttackInput(const Input& input) {
    // The state is read once, before any key is handled, so the knife and power shot checks below
    // compare against the state at the start of this call.
    const PlayerSate state = _player ? _player->playerSate : PlayerSate::Non;
    if (input.GetKeyDown(KeyCode::Mouse0) && StaminaCondition()) {
        NoteBlowKey(KeyCode::Mouse0);
        WeakAttack();
    }
    if (input.GetKeyDown(KeyCode::Alpha1) && StrongAttackAllowed() && StaminaCondition()) {
        NoteBlowKey(KeyCode::Alpha1);
        StrongAttack();
    }
    // GetKeyDown is true only in the frame of the press, GetKey for as long as the button is down;
    // the two flags keep that difference for their readers.
    isBlocking = input.GetKeyDown(KeyCode::Mouse1);
    _guardUp = input.GetKey(KeyCode::Mouse1);
    if (input.GetKeyDown(KeyCode::Alpha2) && StaminaCondition()) {
        NoteBlowKey(KeyCode::Alpha2);
        Kick();
    }
    if (input.GetKeyDown(KeyCode::Alpha3) && StaminaCondition()) {
        NoteBlowKey(KeyCode::Alpha3);
        PunchCombo(kPunchCombo1AttackId);
    }
    if (input.GetKeyDown(KeyCode::Alpha4) && StaminaCondition()) {
        NoteBlowKey(KeyCode::Alpha4);
        PunchCombo(kPunchCombo2AttackId);
    }
    // The throw neither needs stamina nor calls NoteBlowKey, so it leaves the streak of repeated
    // blows as it was.
    if (input.GetKeyDown(KeyCode::Alpha5) && state != PlayerSate::KnifeThrow)
        KnifeThrow();
    if (input.GetKeyDown(KeyCode::Alpha6) && state != PlayerSate::PowerShot && PowerShotOffered())
        PowerShotKey();
}

// The gap is measured from the previous press, not from the first of the streak. The same key at
// 10.0, 11.0 and 12.5 seconds gives 1, 2 and then 1 again, because 1.5 exceeds kMashGap. A
// different key also restarts at 1, as does the first press, since _lastBlowKey starts at -1.
void PlayerCombatInput::NoteBlowKey(KeyCode key) {
    const double now = Engine::Current().clock().time();
    const bool same = static_cast<int>(key) == _lastBlowKey && now - _lastBlowAt <= kMashGap;
    _sameKeyStreak = same ? _sameKeyStreak + 1 : 1;
    _lastBlowKey = static_cast<int>(key);
    _lastBlowAt = now;
}

// This only tests whether the blow is affordable and deducts nothing. Spending everything is
// allowed: stamina 30 against a cost of 30 leaves 0 and passes. Without a melee manager the cost
// is 0.
bool PlayerCombatInput::StaminaCondition() const {
    const float cost = meleeManager ? meleeManager->GetAttackStaminaCost() : 0;
    return _controller && _controller->currentStamina - cost >= 0;
}

bool PlayerCombatInput::PowerShotOffered() {
    // A keyboard or gamepad reaches the power-shot key at any time; the power shot stays the
    // once-a-level move its on-screen button offers.
    const GameManager* match = GameManager::Instance;
    return match && match->powerShotBtn && match->powerShotBtn->activeSelf();
}

bool PlayerCombatInput::StrongAttackAllowed() const {
    const MeleeWeapon* weapon = meleeManager ? meleeManager->CurrentAttackWeapon() : nullptr;
    // Having no weapon counts as permission, so bare-handed strong attacks go through.
    return !weapon || weapon->allowStrongAttacks;
}

// Weak blows, kicks and punch combos share the WeakAttack trigger and are told apart by AttackID
// alone, so the number is set before the trigger.
void PlayerCombatInput::SetAttack(int attackId) {
    if (!_animator)
        return;
    _animator->SetInteger("AttackID", attackId);
    _animator->SetTrigger("WeakAttack");
}

void PlayerCombatInput::WeakAttack() {
    // The target must be chosen first, because FinisherCondition judges its health and distance.
    SelectTarget();
    if (FinisherCondition()) {
        StartFinisher(*FinisherFor(PowerShotType::PunchLastAttack));
        // Clears any weak attack still pending, so that it cannot play on top of the finisher or
        // straight after it.
        if (_animator)
            _animator->ResetTrigger("WeakAttack");
        return;
    }
    SetAttack(meleeManager ? meleeManager->GetAttackID() : 1);
}

// Unlike the other melee keys, this one does not call SelectTarget, so the fighter keeps its
// current target and facing.
void PlayerCombatInput::StrongAttack() {
    if (!_animator)
        return;
    _animator->SetInteger("AttackID", meleeManager ? meleeManager->GetAttackID() : 1);
    _animator->SetTrigger("StrongAttack");
}

void PlayerCombatInput::Kick() {
    if (!_animator)
        return;
    SelectTarget();
    if (FinisherCondition()) {
        StartFinisher(*FinisherFor(PowerShotType::KickLastAttack));
        _animator->ResetTrigger("WeakAttack");
        return;
    }
    SetAttack(kKickAttackId);
}

// Combos skip the finisher check, so they play as ordinary blows even against a last, weakened
// enemy.
void PlayerCombatInput::PunchCombo(int attackId) {
    if (!_animator)
        return;
    SelectTarget();
    SetAttack(attackId);
}

void PlayerCombatInput::PowerShotKey() {
    SelectTarget();
    // The target is tested first because TargetDistance returns 0 without one, which would pass as
    // within range.
    if (target && TargetDistance() <= kPowerRange)
        StartFinisher(*FinisherFor(PowerShotType::PowerShot));
}

void PlayerCombatInput::SelectTarget() {
    const LevelData* level = LevelData::Instance;
    if (!level)
        return;
    const Vec3 position = transform().position();
    Enemies nearest;
    bool any = false;
    for (const auto& enemy : level->currentEnemies) {
        if (!enemy)
            continue;
        const float distance = math::Distance(enemy->transform().position(), position);
        // The first of equally near enemies wins, as a stable sort by distance would keep it.
        if (!any || distance < nearest.Distance)
            nearest = {enemy.Get(), distance};
        any = true;
    }
    if (!any)
        return;
    target = nearest.Distance < kTargetRange ? nearest.Enemy : nullptr;
    if (target)
        FaceAlong(target->transform().position() - position);
}

void PlayerCombatInput::FaceAlong(Vec3 direction) {
    // Dropping the height keeps the fighter upright when the target stands higher or lower. The
    // length check that follows avoids normalizing a near-zero vector, which has no usable
    // direction.
    direction.y = 0;
    if (glm::length(direction) < 1e-5f)
        return;
    transform().SetRotation(math::LookRotation(glm::normalize(direction)));
}

// A result of 0 can mean either no target or one at the same spot, so callers check target before
// trusting the distance.
float PlayerCombatInput::TargetDistance() const {
    return target ? math::Distance(transform().position(), target->transform().position()) : 0;
}

EnemyAI* PlayerCombatInput::TargetEnemy() const {
    return target ? target->GetComponent<EnemyAI>() : nullptr;
}

bool PlayerCombatInput::FinisherRunning() const {
    return _player && _player->powerShotType != PowerShotType::Non;
}

// Requires exactly one enemy left in the level, and that enemy must be weak and close. Both limits
// are inclusive: health 20 at distance 2 qualifies, health 21 does not.
bool PlayerCombatInput::FinisherCondition() const {
    if (!LevelData::Instance || LevelData::Instance->EnemyCount() != 1 || !target)
        return false;
    const EnemyHealth* health = target->GetComponent<EnemyHealth>();
    return health && health->health <= kFinisherHealth && TargetDistance() <= kPowerRange;
}

// Runs before the impact and decides whether the coming blow is deflected. CheckBlock stands last
// in the condition, so the enemy is asked only when it is in range and uses blocking. The answer
// is kept in _attackBlocked for Check4Hit to act on.
void PlayerCombatInput::CheckForEnemyBlock() {
    EnemyAI* enemy = TargetEnemy();
    if (!enemy || enemy->distance > EnemyAI::kBlockRange || !enemy->useBlock || !enemy->CheckBlock())
        return;
    enemy->BlockAttack();
    _attackBlocked = true;
}

void PlayerCombatInput::Check4Hit(const HitData& hitData) {
    // Distance is measured again at the impact, so an enemy that stepped back since the key press
    // is missed, with no sound or reaction.
    if (!target || TargetDistance() > hitData.attackDistance)
        return;
    EnemyAI* enemy = TargetEnemy();
    if (_attackBlocked) {
        const Transform* limb = GetBodyPart(hitData);
        // The deflection is placed at the striking limb, or at the fighter's own position when
        // that limb is not found.
        if (enemy)
            enemy->AttackBlocking(limb ? limb->position() : transform().position());
        if (_animator)
            _animator->ResetTrigger("WeakAttack");
        // The block is used up by this one blow, so the next is judged afresh. The target stays
        // set here, unlike after a blow that lands.
        _attackBlocked = false;
        if (_controller)
            _controller->ReduceStamina(kBlockedBlowStamina);
        return;
    }
    Character::Check4Hit(hitData);
    PlayOnce(hitData.hitSound);
    if (enemy)
        enemy->AttackRecived(hitData);
    // A landed blow gives up its target, so a further hit event does nothing until a target is set
    // again.
    target = nullptr;
}

void PlayerCombatInput::PlayOnce(const std::shared_ptr<AudioClip>& clip) {
    if (audioSource && clip)
        audioSource->PlayOneShot(clip);
}

void PlayerCombatInput::KnifeThrow() {
    // The fighter turns before the throw clip starts because ThrowEvent takes the knife's
    // direction from the facing at release. Without a view it throws the way it already faces.
    if (const Transform* view = ViewTransform())
        FaceAlong(AwayFromView(*view));
    if (_animator)
        _animator->CrossFade("Throw", 0.25f);
}

// Into the screen: from the camera past the fighter, over the ground. A camera risen over the
// fighter against a wall stands almost above it, where the way from the camera's place to the
// fighter's feet is a few centimetres of head and lean pointing anywhere; the way the camera looks
// still points into the screen, so that is taken when the camera is that steep.
Vec3 PlayerCombatInput::AwayFromView(const Transform& view) const {
    const Vec3 fromView = transform().position() - view.position();
    const Vec3 flat = math::Flat(fromView);
    // If the fighter is 3 units away over the ground and 4 below the camera, the full distance is
    // 5 and 3 passes the limit of 2.5, so the flat offset is used. At 1 across and 4 down the
    // distance is about 4.12, and 1 falls short of 2.06, so the camera's forward direction is
    // taken. FaceAlong normalizes either result.
    if (glm::length(flat) >= kSteepView * glm::length(fromView))
        return flat;
    return math::Flat(view.forward());
}

void PlayerCombatInput::ThrowEvent() {
    const DataScript* data = DataScript::Instance;
    if (!data || !data->knife)
        return;
    // Without a right hand the knife starts from the fighter's own position.
    const Vec3 from = rightHand ? rightHand->transform().position() : transform().position();
    SceneObject* thrown = Spawn(*data->knife, from, transform().rotation());
    if (!thrown)
        return;
    // Knife::Start multiplies this direction by speed, so it must have length 1 for the knife to
    // fly at its set speed.
    if (auto* knife = thrown->GetComponent<Knife>())
        knife->direction = glm::normalize(transform().forward());
    // The knife leaves from inside the thrower's own body, which it must not strike on its way out.
    if (auto* blade = thrown->GetComponent<Collider>()) {
        // Inactive colliders are included so that a body part switched on while the knife is
        // leaving is ignored as well.
        std::vector<Collider*> body;
        object().GetComponentsInChildren(body, /*includeInactive=*/true);
        for (Collider* part : body) Physics::IgnoreCollision(*blade, *part);
    }
}

}  // namespace ff

/*
 * Turns the state of the right-hand weapon into a move set, and that into attack identifiers and a
 * stamina cost. The move set is worked out anew on each query, so holstering or deactivating the
 * weapon takes effect without a further call. Update passes it to the animator, when there is one.
 */
#include "platform/melee/MeleeManager.h"

#include "platform/anim/Animator.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(MoveSet)
FF_REGISTER_TYPE(MeleeManager)

void MoveSet::Describe(TypeBuilder<MoveSet>& t) {
    t.Field("id", &MoveSet::id);
    t.Field("attackIds", &MoveSet::attackIds);
    t.Field("staminaCost", &MoveSet::staminaCost);
}

void MeleeManager::Describe(TypeBuilder<MeleeManager>& t) {
    t.Field("rightHandWeapon", &MeleeManager::rightHandWeapon);
    t.Field("rightHandEquipped", &MeleeManager::rightHandEquipped);
    t.Field("moveSets", &MeleeManager::moveSets);
    t.Field("moveSetParameter", &MeleeManager::moveSetParameter);
    t.Property("CurrentMoveSet", &MeleeManager::CurrentMoveSet);
    t.Property("AttackStaminaCost", &MeleeManager::GetAttackStaminaCost);
}

void MeleeManager::Update() {
    if (auto* animator = GetComponent<Animator>())
        animator->SetInteger(moveSetParameter, CurrentMoveSet());
}

MeleeWeapon* MeleeManager::CurrentAttackWeapon() const {
    MeleeWeapon* weapon = rightHandWeapon.Get();
    return weapon && rightHandEquipped && weapon->object().activeInHierarchy() ? weapon : nullptr;
}

int MeleeManager::CurrentMoveSet() const {
    const MeleeWeapon* weapon = CurrentAttackWeapon();
    return weapon ? weapon->moveSet : kUnarmed;
}

const MoveSet* MeleeManager::FindMoveSet(int id) const {
    for (const auto& set : moveSets)
        if (set.id == id)
            return &set;
    return nullptr;
}

int MeleeManager::GetAttackID() {
    const MoveSet* set = FindMoveSet(CurrentMoveSet());
    // An unknown or empty move set still gives an attack, and the turn counter stays put.
    if (!set || set->attackIds.empty())
        return 1;
    // With identifiers 4, 5, 6, successive calls give 4, 5, 6, 4. The remainder also keeps the
    // index valid when the move set changes to a shorter list without Equip.
    const int id = set->attackIds[_nextAttack % set->attackIds.size()];
    ++_nextAttack;
    return id;
}

float MeleeManager::GetAttackStaminaCost() const {
    const MoveSet* set = FindMoveSet(CurrentMoveSet());
    return set ? set->staminaCost : 0;
}

void MeleeManager::Equip(MeleeWeapon* weapon) {
    rightHandWeapon = weapon;
    rightHandEquipped = weapon != nullptr;
    _nextAttack = 0;
}

}  // namespace ff

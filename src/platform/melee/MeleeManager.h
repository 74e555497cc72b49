#pragma once
// A fighter's melee set-up: the weapon in its right hand, the move set its attacks use, the
// attack identifiers of each move set and what each attack costs in stamina.
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class MeleeWeapon;

// The attacks of one move set: identifiers played in turn, and their stamina cost.
struct MoveSet {
    FF_RECORD(MoveSet)
public:
    static void Describe(TypeBuilder<MoveSet>& t);

    int id = 0;
    std::vector<int> attackIds{1};
    float staminaCost = 10;
};

class MeleeManager : public Component {
    FF_TYPE(MeleeManager, Component)
public:
    static void Describe(TypeBuilder<MeleeManager>& t);
    static constexpr int kUnarmed = 0;

    void Update() override;

    // The right-hand weapon's move set while it exists, is active and is equipped; else unarmed.
    int CurrentMoveSet() const;
    // The weapon the next attack is made with; null when unarmed.
    MeleeWeapon* CurrentAttackWeapon() const;
    // The identifier of the next attack of the current move set; each call moves to the next.
    int GetAttackID();
    float GetAttackStaminaCost() const;
    void Equip(MeleeWeapon* weapon);

    Ref<MeleeWeapon> rightHandWeapon;
    // Whether the right-hand weapon is in the hand rather than holstered.
    bool rightHandEquipped = false;
    std::vector<MoveSet> moveSets;
    // The animator parameter the move set is fed to every frame.
    std::string moveSetParameter = "MoveSet_ID";

private:
    const MoveSet* FindMoveSet(int id) const;
    size_t _nextAttack = 0;
};

}  // namespace ff

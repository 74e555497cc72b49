#pragma once
// Where a living enemy is in its fight loop, and which changes of phase the loop makes. The
// animation's own state (`enemyStates`) runs alongside; the enemy is inert, whatever its phase,
// while the fight is not started, while a finisher is aimed at it and once it is dead.
#include <array>
#include <cstddef>

#include "platform/reflect/Enum.h"

namespace ff {

enum class EnemyPhase {
    // Walks to the player while farther than `minDistance`; attacks from its idle in range.
    // Left for Retreat when its attacks reach the planned number, the player fires the power
    // shot or the player has fallen.
    Approach = 0,
    // Walks backwards to the walk-back spot, facing the player. Left for Pause within 0.5 of the
    // spot or more than 5 from it.
    Retreat = 1,
    // Stands at the spot facing the player, never attacks. Left for Approach 2 s later
    // (`WalkBackFinish`).
    Pause = 2,
    // A hit reaction (or a knife hit) is playing: nothing else runs. Left for Holding on the
    // first frame after the reaction (or for the loop, should the hold's end be called early).
    Reacting = 3,
    // Stands still after the reaction; attacks and turning go on. A further reaction stops them
    // while it plays but leaves the end where it is: `waitTime` after the hold began
    // (`SetWaitAfterBigHit`), back to the phase the reaction interrupted.
    Holding = 4,
};
FF_ENUM_NAMES(EnemyPhase, "Approach", "Retreat", "Pause", "Reacting", "Holding");

inline constexpr std::size_t kEnemyPhaseCount = 5;
static_assert(EnumNames<EnemyPhase>::names.size() == kEnemyPhaseCount);

// A reaction and the hold after it interrupt the loop; the loop's phase is kept and taken up
// again when the hold ends.
constexpr bool IsHold(EnemyPhase phase) {
    return phase == EnemyPhase::Reacting || phase == EnemyPhase::Holding;
}

// Every change of phase the enemy may make, indexed [from][to]. A hold's end (SetWaitAfterBigHit)
// returns to whichever loop phase it interrupted, from either hold phase: an end called early, by
// the driver say, can arrive while the reaction still plays. WalkBackFinish, a bound operation
// too, ends a retreat as well as its pause.
inline constexpr std::array<std::array<bool, kEnemyPhaseCount>, kEnemyPhaseCount> kEnemyPhaseChanges{{
    //  Approach Retreat Pause  Reacting Holding
    {{false, true, false, true, false}},  // Approach
    {{true, false, true, true, false}},   // Retreat
    {{true, false, false, true, false}},  // Pause
    {{true, true, true, false, true}},    // Reacting
    {{true, true, true, false, false}},   // Holding
}};

constexpr bool CanChangePhase(EnemyPhase from, EnemyPhase to) {
    return kEnemyPhaseChanges[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
}

}  // namespace ff

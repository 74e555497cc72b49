// The enemy's phase machine: what each phase does in a frame, how a hold starts and ends, and the
// one place every change of phase passes through.
#include <cassert>
#include <string>

#include "combat/EnemyAI.h"
#include "core/AnimatorPerametors.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"

namespace ff {

bool EnemyAI::Move(PlayerSate playerState) {
    switch (_phase) {
        // While a reaction plays or a knife hit is latched, Update calls React and returns before
        // Move, so finding Reacting here means this frame had neither.
        case EnemyPhase::Reacting:  // the reaction is over
            StartHold();
            return true;
        case EnemyPhase::Holding:
            return true;
        case EnemyPhase::Retreat:
            MoveBackward();
            return playerState != PlayerSate::Dead;
        case EnemyPhase::Pause:  // stands until WalkBackFinish
            return playerState != PlayerSate::Dead;
        case EnemyPhase::Approach:
            if (playerState == PlayerSate::Dead)
                return false;
            MoveForward();
            return true;
    }
    return true;
}

// Runs on every frame of a reaction. The phase changes only on the first, but the path is cleared
// each time so the agent does not carry the enemy along.
void EnemyAI::React() {
    if (!IsHold(_phase))
        ChangePhase(EnemyPhase::Reacting);
    if (_agent)
        _agent->ResetPath();
}

void EnemyAI::StartHold() {
    ChangePhase(EnemyPhase::Holding);
    if (_anim) {
        // MoveForward and MoveBackward normally manage these flags, and neither runs during a
        // hold.
        _anim->SetBool(AnimatorPerametors::Walk, false);
        _anim->SetBool(AnimatorPerametors::WalkBack, false);
    }
    CallLater("SetWaitAfterBigHit", waitTime);
}

void EnemyAI::SetWaitAfterBigHit() {
    // A call that arrives when no hold is under way does nothing.
    if (IsHold(_phase))
        ChangePhase(_heldPhase);
}

void EnemyAI::WalkBackFinish() {
    // The pause's timer keeps running through a hold; if it fires then, Approach becomes the phase
    // the hold returns to.
    ChangeLoopPhase(EnemyPhase::Approach);
}

void EnemyAI::ChangePhase(EnemyPhase to) {
    // Repeating the current phase is a no-op; the table has false on its diagonal, so the
    // assertion would fail otherwise.
    if (to == _phase)
        return;
    assert(CanChangePhase(_phase, to));
    // Saved only on entry from the loop. Retreat to Reacting stores Retreat; Reacting to Holding
    // leaves it, so the hold ends in Retreat.
    if (!IsHold(_phase) && IsHold(to))
        _heldPhase = _phase;
    LogPhaseChange(_phase, to, false);
    _phase = to;
}

void EnemyAI::ChangeLoopPhase(EnemyPhase to) {
    if (!IsHold(_phase)) {
        ChangePhase(to);
        return;
    }
    if (to == _heldPhase)
        return;
    assert(CanChangePhase(_heldPhase, to));
    LogPhaseChange(_heldPhase, to, true);
    _heldPhase = to;
}

void EnemyAI::LogPhaseChange(EnemyPhase from, EnemyPhase to, bool afterHold) const {
    if (!logPhases)
        return;
    std::string line =
        object().name() + ": " + std::string(EnumName(from)) + " -> " + std::string(EnumName(to));
    if (afterHold)
        line += " (after the hold)";
    Log::Write(line);
}

}  // namespace ff

#pragma once
// The name hashes through which the enemy's code addresses its animation controller. Computed at
// compile time with the controller's own hash, so they exist before any first use.
#include "platform/anim/Animator.h"

namespace ff {

struct AnimatorPerametors {
    static constexpr int FightIdle = Animator::StringToHash("FightIdleId");
    static constexpr int UseIdle = Animator::StringToHash("UseIdle");
    static constexpr int ChangeIdle = Animator::StringToHash("ChangeIdle");
    static constexpr int IdleId = Animator::StringToHash("IdleId");
    static constexpr int DwarfIdleId = Animator::StringToHash("DwarfId");
    static constexpr int Walk = Animator::StringToHash("walk");
    static constexpr int WalkBack = Animator::StringToHash("walkBack");
    static constexpr int Attack = Animator::StringToHash("attack");
    static constexpr int AttackId = Animator::StringToHash("attackId");
    static constexpr int SmallHitReactionId = Animator::StringToHash("SmallHit_ReactionId");
    static constexpr int SmallHit = Animator::StringToHash("SmallHit");
    static constexpr int TriggerReaction = Animator::StringToHash("TriggerReaction");
    static constexpr int HitDirection = Animator::StringToHash("HitDirection");
    static constexpr int Block = Animator::StringToHash("block");
    static constexpr int Death = Animator::StringToHash("death");
    static constexpr int PunchLastAttackReaction = Animator::StringToHash("PunchLastAttackReaction");
    static constexpr int KickLastAttackReaction = Animator::StringToHash("KickLastAttackReaction");
    static constexpr int PowerShotReaction = Animator::StringToHash("PowerShotReaction");
};

}  // namespace ff

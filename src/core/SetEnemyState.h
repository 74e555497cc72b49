#pragma once
// State-enter hook: copies its authored state into the enemy on the animator's object.
#include "core/EnemyStates.h"
#include "platform/anim/StateHook.h"

namespace ff {

class SetEnemyState : public StateHook {
    FF_TYPE(SetEnemyState, StateHook)
public:
    static void Describe(TypeBuilder<SetEnemyState>& t);
    // An object without an enemy changes nothing.
    void OnStateEnter(SceneObject& animatorObject) override;

    EnemyStates enemyState = EnemyStates::Idle;
};

}  // namespace ff

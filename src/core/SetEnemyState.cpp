/*
 * The animator drives the enemy's state here: entering the animation state overwrites the holder's
 * previous value with the one set in content, unconditionally.
 */
#include "core/SetEnemyState.h"

#include "core/EnemyStateHolder.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SetEnemyState)

void SetEnemyState::Describe(TypeBuilder<SetEnemyState>& t) {
    t.Field("enemyState", &SetEnemyState::enemyState);
}

void SetEnemyState::OnStateEnter(SceneObject& animatorObject) {
    if (auto* enemy = animatorObject.GetComponent<EnemyStateHolder>())
        enemy->enemyStates = enemyState;
}

}  // namespace ff

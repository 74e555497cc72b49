#pragma once
// The part of the enemy's behaviour component that SetEnemyState writes; the enemy component
// derives from it next to its component base, so the hook needs nothing from the combat code.
#include "core/EnemyStates.h"

namespace ff {

class EnemyStateHolder {
public:
    virtual ~EnemyStateHolder() = default;

    EnemyStates enemyStates = EnemyStates::Idle;
};

}  // namespace ff

#pragma once
// What the enemy's animation controller is doing, as its logic needs to know; written by the
// SetEnemyState hooks on the controller's states.
#include "platform/reflect/Enum.h"

namespace ff {

enum class EnemyStates { Idle, Walk, WalkBack, Attacking, Death, Reaction };
FF_ENUM_NAMES(EnemyStates, "Idle", "Walk", "WalkBack", "Attacking", "Death", "Reaction");

}  // namespace ff

#pragma once
// Marks where a level's designer meant enemies to be placed; it does nothing in play.
#include "platform/scene/Component.h"

namespace ff {

class EnemyInstantiate : public Component {
    FF_TYPE(EnemyInstantiate, Component)
};

}  // namespace ff

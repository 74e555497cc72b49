#pragma once
// Marks an object as driven by some enemy logic in the level's design notes; it does nothing in play.
#include "platform/scene/Component.h"

namespace ff {

class GenericAI : public Component {
    FF_TYPE(GenericAI, Component)
};

}  // namespace ff

#pragma once
// Marks the bone of a fighter's rig that strikes as its right hand.
#include "platform/scene/Component.h"

namespace ff {

class RightHand : public Component {
    FF_TYPE(RightHand, Component)
};

}  // namespace ff

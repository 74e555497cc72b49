#pragma once
// Marks the bone of a fighter's rig that strikes as its left hand.
#include "platform/scene/Component.h"

namespace ff {

class LeftHand : public Component {
    FF_TYPE(LeftHand, Component)
};

}  // namespace ff

#pragma once
// Marks the bone of a fighter's rig that strikes as its left foot.
#include "platform/scene/Component.h"

namespace ff {

class LeftFoot : public Component {
    FF_TYPE(LeftFoot, Component)
};

}  // namespace ff

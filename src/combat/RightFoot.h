#pragma once
// Marks the bone of a fighter's rig that strikes as its right foot.
#include "platform/scene/Component.h"

namespace ff {

class RightFoot : public Component {
    FF_TYPE(RightFoot, Component)
};

}  // namespace ff

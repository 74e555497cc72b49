#pragma once
// Marks a particle effect in content; the effect's own particle system ends it.
#include "platform/scene/Component.h"

namespace ff {

class PEDestoryTimed : public Component {
    FF_TYPE(PEDestoryTimed, Component)
public:
    static void Describe(TypeBuilder<PEDestoryTimed>&) {}
};

}  // namespace ff

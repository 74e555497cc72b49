#pragma once
// Lets a clip's animation events Event1, Event2 and Event3 run authored hooks.
#include <vector>

#include "core/CustomEvent.h"
#include "platform/scene/Component.h"

namespace ff {

class AnimatorEvents : public Component {
    FF_TYPE(AnimatorEvents, Component)
public:
    static void Describe(TypeBuilder<AnimatorEvents>& t);

    // Run the hook of entry 0, 1 or 2; a missing entry does nothing.
    void Event1() { Run(0); }
    void Event2() { Run(1); }
    void Event3() { Run(2); }

    std::vector<CustomEvent> customEvents;

private:
    void Run(size_t index) const;
};

}  // namespace ff

/*
 * Exposes the three events as named operations, all going through Run with a fixed index.
 */
#include "core/AnimatorEvents.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AnimatorEvents)

void AnimatorEvents::Describe(TypeBuilder<AnimatorEvents>& t) {
    t.Field("customEvents", &AnimatorEvents::customEvents);
    t.Operation("Event1", &AnimatorEvents::Event1);
    t.Operation("Event2", &AnimatorEvents::Event2);
    t.Operation("Event3", &AnimatorEvents::Event3);
}

void AnimatorEvents::Run(size_t index) const {
    // Clips may fire an event that has no authored entry, so the index is checked.
    if (index < customEvents.size())
        customEvents[index].customEvent.Invoke();
}

}  // namespace ff

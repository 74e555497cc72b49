/*
 * Registers the component and makes its event and the operation that invokes it reachable by name.
 */
#include "level/GenericEvent.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(GenericEvent)

void GenericEvent::Describe(TypeBuilder<GenericEvent>& t) {
    t.Field("event", &GenericEvent::event);
    t.Operation("InvokeEvent", &GenericEvent::InvokeEvent);
}

}  // namespace ff

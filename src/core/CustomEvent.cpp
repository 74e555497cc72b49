/*
 * Registers the record and describes its two fields by name for the reflection system.
 */
#include "core/CustomEvent.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CustomEvent)

void CustomEvent::Describe(TypeBuilder<CustomEvent>& t) {
    t.Field("description", &CustomEvent::description);
    t.Field("customEvent", &CustomEvent::customEvent);
}

}  // namespace ff

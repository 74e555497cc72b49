/*
 * Registers the component's type, adding no fields or operations.
 */
#include "level/GenericAI.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(GenericAI)

}  // namespace ff

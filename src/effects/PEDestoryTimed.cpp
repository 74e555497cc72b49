/*
 * Registers the marker component's type; it adds no behaviour of its own.
 */
#include "effects/PEDestoryTimed.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(PEDestoryTimed)

}  // namespace ff

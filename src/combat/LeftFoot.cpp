/*
 * Registers the left-foot marker, which has no fields or behaviour.
 */
#include "combat/LeftFoot.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(LeftFoot)

}  // namespace ff

/*
 * Registers the left-hand marker, which has no fields or behaviour.
 */
#include "combat/LeftHand.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(LeftHand)

}  // namespace ff

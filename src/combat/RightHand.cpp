/*
 * Registers RightHand, a component with no fields or behaviour.
 */
#include "combat/RightHand.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(RightHand)

}  // namespace ff

/*
 * Registers RightFoot, a component with no fields or behaviour.
 */
#include "combat/RightFoot.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(RightFoot)

}  // namespace ff

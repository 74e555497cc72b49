/*
 * Registers the base type Asset with reflection, describing no fields here.
 */
#include "platform/content/Asset.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Asset)

}  // namespace ff

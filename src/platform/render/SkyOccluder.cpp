/*
 * Registers SkyOccluder by type; its Describe adds no fields.
 */
#include "platform/render/SkyOccluder.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SkyOccluder)

void SkyOccluder::Describe(TypeBuilder<SkyOccluder>&) {}

}  // namespace ff

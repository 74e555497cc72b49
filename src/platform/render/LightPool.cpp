/*
 * Registers LightPool with the reflection system, tying its colour, radius and ground height to
 * the names they are described by.
 */
#include "platform/render/LightPool.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(LightPool)

void LightPool::Describe(TypeBuilder<LightPool>& t) {
    t.Field("color", &LightPool::color);
    t.Field("radius", &LightPool::radius);
    t.Field("groundHeight", &LightPool::groundHeight);
}

}  // namespace ff

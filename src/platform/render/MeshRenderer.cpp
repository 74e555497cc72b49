/*
 * Registers MeshRenderer with the reflection system, tying its shape, colours and shadow casting
 * to the names they are described by.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(MeshRenderer)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("shape", &MeshRenderer::shape);
    t.Field("color", &MeshRenderer::color);
    t.Field("emission", &MeshRenderer::emission);
    t.Field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace ff

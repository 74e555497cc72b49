/*
 * Registers Light with the reflection system under named fields and derives the light's direction
 * from its transform.
 */
#include "platform/render/Light.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(Light)

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambient", &Light::ambient);
    t.Field("shadows", &Light::shadows);
    t.Field("priority", &Light::priority);
}

// Only the object's rotation counts; normalizing keeps the result at unit length should the
// quaternion have drifted.
Vec3 Light::Direction() const {
    return glm::normalize(transform().rotation() * math::Forward);
}

}  // namespace ff

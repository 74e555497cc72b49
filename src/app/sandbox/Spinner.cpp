/*
 * Rotates its object a little on each update.
 */
#include "app/sandbox/Spinner.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Spinner)

void Spinner::Describe(TypeBuilder<Spinner>& t) {
    t.Field("degreesPerSecond", &Spinner::degreesPerSecond);
}

void Spinner::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
    // second over 0.02 seconds is 1.8 degrees.
    transform().Rotate(Vec3(0, degreesPerSecond * Engine::Current().clock().deltaTime(), 0));
}

}  // namespace ff

/*
 * Builds a camera impulse from a velocity and the source's settings, and hands a copy to each
 * active camera brain.
 */
#include "platform/camera/CameraImpulseSource.h"

#include "platform/camera/CameraBrain.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CameraImpulseSource)

void CameraImpulseSource::Describe(TypeBuilder<CameraImpulseSource>& t) {
    t.Field("amplitudeGain", &CameraImpulseSource::amplitudeGain);
    t.Field("decayTime", &CameraImpulseSource::decayTime);
    t.Field("frequency", &CameraImpulseSource::frequency);
    t.Field("defaultVelocity", &CameraImpulseSource::defaultVelocity);
    t.Operation("GenerateImpulse", &CameraImpulseSource::GenerateDefaultImpulse);
}

void CameraImpulseSource::GenerateImpulse(Vec3 velocity) {
    // An impulse without duration would displace nothing, yet could push a running shake out of
    // its slot.
    if (decayTime <= 0)
        return;
    CameraImpulse impulse;
    // With the default velocity (0, -1, 0) and gain 0.25, the amplitude is 0.25 units downward.
    impulse.amplitude = velocity * amplitudeGain;
    impulse.start = Engine::Current().clock().time();
    impulse.decayTime = decayTime;
    impulse.frequency = frequency;
    for (CameraBrain* brain : CameraBrain::Active()) brain->AddImpulse(impulse);
}

}  // namespace ff

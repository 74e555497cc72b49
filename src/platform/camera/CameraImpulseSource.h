#pragma once
// Makes camera shakes: a blow raises an impulse with a velocity, and the live camera shakes along
// it, `amplitudeGain` world units per unit of velocity at first, dying away over `decayTime`.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class CameraImpulseSource : public Component {
    FF_TYPE(CameraImpulseSource, Component)
public:
    static void Describe(TypeBuilder<CameraImpulseSource>& t);

    void GenerateImpulse(Vec3 velocity);
    // With the source's default velocity.
    void GenerateDefaultImpulse() { GenerateImpulse(defaultVelocity); }

    float amplitudeGain = 0.25f;
    float decayTime = 0.5f;
    float frequency = 12;
    Vec3 defaultVelocity{0, -1, 0};
};

}  // namespace ff

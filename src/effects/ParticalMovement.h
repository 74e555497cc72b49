#pragma once
// Pulls every live particle of its object's particle system towards a point on the screen: the
// coin sparkle that streams into the coin label.
#include <vector>

#include "platform/fx/Particle.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class ParticleSystem;

class ParticalMovement : public Component {
    FF_TYPE(ParticalMovement, Component)
public:
    static void Describe(TypeBuilder<ParticalMovement>& t);

    void Start() override;
    void AfterUpdate() override;

    ParticleSystem* m_System = nullptr;
    // Sized to the system's maximum; grows only when that maximum does.
    std::vector<Particle> m_Particles;
    float m_Drift = 0.01f;
    // Authored as a screen point: x and y in pixels, z the distance in front of the main camera.
    Ref<SceneObject> target;
    Ref<SceneObject> targetObj;
    Vec3 pos{0};
};

}  // namespace ff

#pragma once
// Steps the active particle systems in game time, in the animation phase, so that components'
// AfterUpdate sees this frame's particles.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace ff {

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
public:
    ParticleSimulation() { _systems.reserve(64); }

    void Animate(float deltaTime) override;
    // Particle systems join when activated and leave when deactivated.
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    // The systems being simulated (for drawing); an entry may be empty until the next step.
    const std::vector<Ref<ParticleSystem>>& systems() const { return _systems; }

private:
    std::vector<Ref<ParticleSystem>> _systems;
};

}  // namespace ff

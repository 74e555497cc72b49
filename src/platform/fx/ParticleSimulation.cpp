/*
 * Keeps a list of particle systems without duplicates and steps the active ones each frame,
 * sweeping out emptied entries after the walk.
 */
#include "platform/fx/ParticleSimulation.h"

#include "platform/engine/Guard.h"
#include "platform/fx/ParticleSystem.h"

namespace ff {

void ParticleSimulation::Add(ParticleSystem& system) {
    for (const auto& s : _systems)
        if (s.Get() == &system)
            return;
    _systems.emplace_back(system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    // Cleared, not erased: a system may leave while the list is being walked.
    for (auto& s : _systems)
        if (s.Get() == &system)
            s.Reset();
}

void ParticleSimulation::Animate(float deltaTime) {
    // Indexed, with the size read again each pass: a system added during a step may reallocate the
    // list, and is then stepped too.
    for (size_t i = 0; i < _systems.size(); ++i) {
        ParticleSystem* s = _systems[i].Get();
        if (s && s->isActiveAndEnabled())
            Guarded(*s, "Simulate", [s, deltaTime] { s->Simulate(deltaTime); });
    }
    std::erase_if(_systems, [](const Ref<ParticleSystem>& s) { return !s.Get(); });
}

}  // namespace ff

/*
 * Walks the simulation's systems and pushes a billboard for each particle that would show. Fade
 * scales the particle's alpha on a copy of its colour, so the simulation's own data stays
 * unchanged.
 */
#include "platform/render/ParticleBillboards.h"

#include <algorithm>

#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/Canvas.h"

namespace ff {

// With a lifetime of 2 s the fade takes the last 0.6 s, so at age 1.7 the result is 0.5.
float ParticleBillboards::Fade(const Particle& p) {
    const float fadeSeconds = p.lifetime * kFadeShare;
    if (fadeSeconds <= 0)
        return p.age < p.lifetime ? 1.0f : 0.0f;
    return std::clamp((p.lifetime - p.age) / fadeSeconds, 0.0f, 1.0f);
}

void ParticleBillboards::Push(const ParticleSimulation& simulation, RenderQueue& queue) {
    for (const Ref<ParticleSystem>& ref : simulation.systems()) {
        const ParticleSystem* system = ref.Get();
        if (!system || !system->isActiveAndEnabled() || system->particleCount() == 0)
            continue;
        if (Canvas::CanvasOf(system->object()))
            continue;
        const bool additive = system->blend == ParticleBlend::Additive;
        for (const Particle& p : system->particles()) {
            Color color = p.color;
            color.a *= Fade(p);
            // Fully faded or sizeless particles would draw nothing, so they stay out of the queue.
            if (color.a > 0 && p.size > 0)
                queue.Push({p.position, p.size, color, additive});
        }
    }
}

}  // namespace ff

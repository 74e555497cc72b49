#pragma once
// Hands the particles of the simulated particle systems to the render queue, one billboard per
// live particle, sized and coloured as the particle is, fading out over the last part of its
// life so particles do not blink out. Systems under a user-interface canvas live in reference
// pixels, not metres, and are not drawn in the world.
#include "platform/fx/Particle.h"

namespace ff {

class ParticleSimulation;
class RenderQueue;

class ParticleBillboards {
public:
    // The share of a particle's lifetime over which it fades out.
    static constexpr float kFadeShare = 0.3f;

    // Pushes the live particles of every active, enabled system of the simulation.
    static void Push(const ParticleSimulation& simulation, RenderQueue& queue);
    // The particle's opacity as a multiple of its colour's alpha: 1 until the fade starts, then
    // down to 0 at the end of its life.
    static float Fade(const Particle& particle);
};

}  // namespace ff

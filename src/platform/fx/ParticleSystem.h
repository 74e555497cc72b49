#pragma once
// A small particle emitter for sparks, blood, glows and coins: a burst when it plays and/or a
// steady rate, particles that fly with a start speed under gravity and die at their lifetime.
// Live particles can be read and written, so an effect can steer them itself. Nothing is drawn
// here; the renderer reads particles() of every simulated system, as camera-facing dots.
#include <span>
#include <vector>

#include "platform/fx/Particle.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

namespace ff {

// How the renderer lays the particles over the scene: Alpha paints them over it (blood, dust),
// Additive adds their light to it (sparks, glows), so overlapping particles brighten.
enum class ParticleBlend { Alpha, Additive };
FF_ENUM_NAMES(ParticleBlend, "Alpha", "Additive");

class ParticleSystem : public Component {
    FF_TYPE(ParticleSystem, Component)
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);

    // Starts emitting: the burst at once, then the rate for `duration` seconds (for ever when
    // looping); without a rate, emission ends with the burst.
    void Play();
    // Stops emitting; live particles fly on until their lifetime ends.
    void Stop();
    void Clear() { _particles.clear(); }
    // Emits up to `count` particles now, as many as the maximum leaves room for.
    void Emit(int count);
    bool isEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    std::span<const Particle> particles() const { return _particles; }
    std::span<Particle> particles() { return _particles; }
    // Copies the live particles into `out` (as many as fit) and returns how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles by the first `count` of `in` (at most maxParticles).
    void SetParticles(std::span<const Particle> in, int count);

    // One step of `deltaTime` game seconds (called by the particle simulation).
    void Simulate(float deltaTime);

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    int maxParticles = 50;
    float duration = 1;  // seconds of rate emission
    bool looping = false;
    bool playOnAwake = true;
    int burstCount = 0;       // particles emitted at once when it plays
    float emissionRate = 0;   // particles per second while emitting
    float startLifetime = 1;  // seconds
    float startSpeed = 5;     // units per second
    float startSize = 0.1f;
    Color startColor;
    float gravityModifier = 0;     // multiples of 9.81 units/s² downward
    float spreadAngle = 180;       // degrees around the object's forward; 180 emits in every direction
    bool destroyWhenDone = false;  // destroy the object once emission ended and the last particle died
    ParticleBlend blend = ParticleBlend::Alpha;

private:
    void Reserve();
    Vec3 RandomDirection() const;

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _played = false;
    float _emitTime = 0;
    float _emitCarry = 0;
};

}  // namespace ff

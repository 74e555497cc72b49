/*
 * Emits, moves and retires particles held in one array. Play sends the burst and starts the rate;
 * Simulate then ages and moves what is alive, emits what the rate owes, and may destroy the object
 * at the end. Activation only joins or leaves the ParticleSimulation that calls Simulate, so an
 * inactive system stands still.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ParticleSystem)

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("spreadAngle", &ParticleSystem::spreadAngle);
    t.Field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    t.Field("blend", &ParticleSystem::blend);
    t.Property("particleCount", &ParticleSystem::particleCount);
    t.Property("isPlaying", &ParticleSystem::isPlaying);
    t.Operation("Play", &ParticleSystem::Play);
    t.Operation("Stop", &ParticleSystem::Stop);
    t.Operation("Emit", &ParticleSystem::Emit);
}

// Called again before particles are added, not just on creation, because maxParticles is a public
// field and may have been raised since. A negative maximum counts as zero.
void ParticleSystem::Reserve() {
    // The one allocation: the particle array never grows past its maximum afterwards.
    if (_particles.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        _particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnCreate() {
    Reserve();
}

void ParticleSystem::OnActivate() {
    if (auto* simulation = Engine::Current().GetSystem<ParticleSimulation>())
        simulation->Add(*this);
    if (playOnAwake)
        Play();
}

// Particles and emission state are kept, so they resume on the next activation.
void ParticleSystem::OnDeactivate() {
    if (auto* simulation = Engine::Current().GetSystem<ParticleSimulation>())
        simulation->Remove(*this);
}

// Particles from an earlier play stay alive and take up room that the new burst could use.
void ParticleSystem::Play() {
    Reserve();
    // With no rate, the burst is all there is to emit.
    _emitting = emissionRate > 0;
    _played = true;
    _emitTime = 0;
    _emitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    _emitting = false;
}

// A uniform z between cos(spread) and 1 spreads directions evenly over the cap of a sphere; a
// uniform angle would crowd them at the axis. Spread 0 gives z = 1, straight ahead, and 180 gives
// z from -1 to 1, the full sphere. The max keeps rounding from putting a negative number under the
// root.
Vec3 ParticleSystem::RandomDirection() const {
    Random& random = Engine::Current().random();
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.f, 180.f)));
    const float z = random.Range(cosMax, 1.f);
    const float around = random.Range(0.f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return transform().rotation() * Vec3(r * std::cos(around), r * std::sin(around), z);
}

void ParticleSystem::Emit(int count) {
    Reserve();
    const Vec3 origin = transform().position();
    // With a maximum of 50 and 45 alive, Emit(10) adds 5. Room goes negative if the maximum was
    // lowered below the live count, and the loop then adds none, as with a negative count.
    const int room = std::max(0, maxParticles) - particleCount();
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle& p = _particles.emplace_back();
        p.position = origin;
        p.velocity = RandomDirection() * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = startLifetime;
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

// `in` must not view this system's own array, since vector::assign forbids a source inside itself.
void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    Reserve();
    const size_t n = std::min(
        {in.size(), static_cast<size_t>(std::max(0, count)), static_cast<size_t>(std::max(0, maxParticles))});
    _particles.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Simulate(float dt) {
    const Vec3 gravity(0, -9.81f * gravityModifier * dt, 0);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put so that the moved particle gets its step too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
    if (_emitting) {
        _emitTime += dt;
        // Fractions carry over between steps: at 20 per second and 0.02 s each step owes 0.4, so
        // the third reaches 1.2, emits one and keeps 0.2.
        _emitCarry += emissionRate * dt;
        const int due = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(due);
        Emit(due);
        if (!looping && _emitTime >= duration)
            _emitting = false;
    }
    // _played keeps a system that has not been played yet, and so has no particles, from
    // destroying its object.
    if (destroyWhenDone && _played && !isPlaying() && !object().destroyPending())
        ff::Destroy(object());
}

}  // namespace ff

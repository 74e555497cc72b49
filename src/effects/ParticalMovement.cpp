/*
 * Start turns the target's screen point into a world point and moves the target object there. From
 * then on each AfterUpdate copies the live particles out of the system, steps them towards that
 * object and writes them back.
 */
#include "effects/ParticalMovement.h"

#include <algorithm>
#include <span>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace ff {

FF_REGISTER_TYPE(ParticalMovement)

namespace {
// World units per second of game time.
constexpr float kPullSpeed = 5;
}  // namespace

void ParticalMovement::Describe(TypeBuilder<ParticalMovement>& t) {
    t.Field("m_Drift", &ParticalMovement::m_Drift);
    t.Field("target", &ParticalMovement::target);
    t.Field("targetObj", &ParticalMovement::targetObj);
}

void ParticalMovement::Start() {
    const Camera* camera = Camera::main();
    if (!target || !camera)
        return;
    // Meant to run once: it overwrites the position it reads, and a second pass would take the
    // world point for a screen point.
    pos = camera->ScreenToWorldPoint(target->transform().position(), Screen::size());
    target->transform().SetPosition(pos);
}

void ParticalMovement::AfterUpdate() {
    m_System = GetComponent<ParticleSystem>();
    if (!m_System || !target)
        return;
    // A negative maximum counts as 0, as the cast would otherwise give a huge size.
    const auto capacity = static_cast<size_t>(std::max(m_System->maxParticles, 0));
    if (m_Particles.size() < capacity)
        m_Particles.resize(capacity);
    const int count = m_System->GetParticles(m_Particles);
    if (count <= 0)
        return;
    const Vec3 to = target->transform().position();
    // A 0.02 s frame gives a step of 0.1 units.
    const float step = kPullSpeed * Engine::Current().clock().deltaTime();
    for (Particle& particle : std::span(m_Particles).first(static_cast<size_t>(count)))
        particle.position = math::MoveTowards(particle.position, to, step);
    m_System->SetParticles(m_Particles, count);
}

}  // namespace ff

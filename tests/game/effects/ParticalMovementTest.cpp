/*
 * Checks that the pull moves a system's live particles toward a target at a fixed speed, using a
 * buffer as large as the system's maximum. The test loads a still system and a target, puts
 * particles in by hand, runs sixty frames and compares each particle's distance from the origin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/ParticalMovement.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace ff {
namespace {

// A still particle system (no speed, no gravity, long lives) whose particles only the pull moves.
void BuildSparkle(Scene& scene) {
    SceneObject& target = scene.CreateObject("Target");
    SceneObject& sparkle = scene.CreateObject("Sparkle");
    auto& system = sparkle.AddComponent<ParticleSystem>();
    system.maxParticles = 50;
    system.playOnAwake = false;
    system.startSpeed = 0;
    system.startLifetime = 100;
    auto& pull = sparkle.AddComponent<ParticalMovement>();
    pull.target = target;
}

TEST(ParticalMovementTest, PullsOnlyTheLiveParticlesAtFiveUnitsASecond) {
    Engine engine;
    engine.scenes().RegisterScene("sparkle", BuildSparkle);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("sparkle"));
    engine.Frame();
    // Without a camera the target keeps its place: the world origin.
    SceneObject* sparkle = engine.scenes().FindObject("/Sparkle");
    auto* system = sparkle->GetComponent<ParticleSystem>();
    // Twelve is well below the maximum of fifty, so the live count and the buffer size cannot be
    // mistaken for each other.
    std::vector<Particle> alive(12);
    for (size_t i = 0; i < alive.size(); ++i) {
        alive[i].position = Vec3(10, static_cast<float>(i), 0);
        alive[i].lifetime = 100;
    }
    system->SetParticles(alive, static_cast<int>(alive.size()));
    for (int frame = 0; frame < 60; ++frame) engine.Frame();
    ASSERT_EQ(system->particleCount(), 12);
    const auto pulled = system->particles();
    for (size_t i = 0; i < pulled.size(); ++i) {
        // The target is at the origin, so a position's length is its distance to go. Particle 0
        // starts 10 away and must end 5 away after one second. The others start farther out, so
        // none arrives early.
        const float before = glm::length(Vec3(10, static_cast<float>(i), 0));
        EXPECT_NEAR(glm::length(pulled[i].position), before - 5, 0.05f) << i;
    }
    const auto& buffer = sparkle->GetComponent<ParticalMovement>()->m_Particles;
    EXPECT_EQ(buffer.size(), 50u) << "one buffer sized to the system's maximum";
}

}  // namespace
}  // namespace ff

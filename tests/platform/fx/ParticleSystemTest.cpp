/*
 * Runs particle emitters inside a real engine with a fixed frame time and checks how many
 * particles live, where they are and when they end. Emitter builds and activates an object, Frames
 * moves time on, and the tests then read the component. Expected counts follow from rate, lifetime
 * and frames at 60 a second, so a different kFrame would change them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The simulation is added before any emitter exists; the tests rely on it to advance the
    // particles.
    ParticleSystemTest() { engine.AddSystem<ParticleSimulation>(); }

    // An inactive emitter at (0, 5, 0), configured by `setup`, then activated.
    template <class F>
    ParticleSystem& Emitter(F setup) {
        object = &engine.scenes().persistent().CreateObject("Sparks");
        // Adding the component to an inactive object delays its start until setup has filled in
        // the fields, so a burst at activation uses the configured values.
        object->SetActive(false);
        object->transform().SetPosition(Vec3(0, 5, 0));
        auto& ps = object->AddComponent<ParticleSystem>();
        setup(ps);
        object->SetActive(true);
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    SceneObject* object = nullptr;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAtActivationAndTheParticlesLiveTheirLifetime) {
    auto& ps = Emitter([](ParticleSystem& p) {
        p.burstCount = 12;
        p.startLifetime = 0.5f;
        p.startSpeed = 2;
    });
    EXPECT_EQ(ps.particleCount(), 12);
    for (const auto& p : ps.particles()) {
        EXPECT_EQ(p.position, Vec3(0, 5, 0));
        EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
    }
    // 29 frames are about 0.483 s, just short of the 0.5 s lifetime; the two more below make it
    // about 0.517 s.
    Frames(29);
    EXPECT_EQ(ps.particleCount(), 12);
    for (const auto& p : ps.particles())
        EXPECT_NEAR(glm::distance(p.position, Vec3(0, 5, 0)), 2 * 29 * kFrame, 1e-3);
    Frames(2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, TheMaximumCapsBurstsAndRates) {
    // The maximum is left at its default, which these numbers take to be 50. In the last case a
    // burst of 40 and 30 more from the rate would make 70, and the cap holds it at 50. The third
    // runs for two seconds yet stops at 30, one second's worth.
    struct Case {
        const char* what;
        int burst;
        float rate;
        int frames;
        int expected;
    } cases[] = {
        {"burst over the maximum", 80, 0, 0, 50},
        {"rate of 30 a second for half a second", 0, 30, 30, 15},
        {"rate stops after the duration", 0, 30, 120, 30},
        {"rate up against the maximum", 40, 30, 60, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& ps = Emitter([&](ParticleSystem& p) {
            p.burstCount = c.burst;
            p.emissionRate = c.rate;
            p.startLifetime = 10;
        });
        Frames(c.frames);
        EXPECT_EQ(ps.particleCount(), c.expected);
        // Removes the emitter at once, so the next case starts without it.
        engine.DestroyImmediate(*object);
    }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInGameTime) {
    auto& ps = Emitter([](ParticleSystem& p) {
        p.burstCount = 1;
        p.startSpeed = 0;
        p.gravityModifier = 1;
        p.startLifetime = 5;
    });
    Frames(60);
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f, 1e-3f);
    // One second of free fall covers about 4.9 units; the looser 4.8 leaves room for the error of
    // stepping frame by frame.
    EXPECT_LT(ps.particles()[0].position.y, 5 - 4.8f);
    // Frames still run at a time scale of zero, but game time stands still, so neither position
    // nor age may change.
    engine.clock().SetTimeScale(0);
    const Particle frozen = ps.particles()[0];
    Frames(30);
    EXPECT_EQ(ps.particles()[0].position, frozen.position);
    EXPECT_EQ(ps.particles()[0].age, frozen.age);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadMovedAndWrittenBack) {
    auto& ps = Emitter([](ParticleSystem& p) {
        p.maxParticles = 50;
        p.burstCount = 12;
        p.startSpeed = 0;
        p.startLifetime = 10;
    });
    std::vector<Particle> buffer(static_cast<size_t>(ps.maxParticles));
    const int n = ps.GetParticles(buffer);
    ASSERT_EQ(n, 12);
    for (int i = 0; i < n; ++i) buffer[static_cast<size_t>(i)].position = Vec3(static_cast<float>(i), 0, 0);
    // Writing back a smaller count drops the rest: 12 - 2 leaves the first 10.
    ps.SetParticles(buffer, n - 2);
    ASSERT_EQ(ps.particleCount(), 10);
    EXPECT_EQ(ps.particles()[3].position, Vec3(3, 0, 0));
    std::vector<Particle> small(4);
    // The buffer's size limits the copy, so 4 of the 10 are returned.
    EXPECT_EQ(ps.GetParticles(small), 4);
}

TEST_F(ParticleSystemTest, ATemplateThatDestroysItselfGoesWhenItsParticlesAreDone) {
    Emitter([](ParticleSystem& p) {
        p.burstCount = 3;
        p.startLifetime = 0.25f;
        p.destroyWhenDone = true;
    });
    // Reads as empty once the object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> sparks = object;
    // 14 frames are about 0.233 s, within the 0.25 s lifetime; 17 are about 0.283 s, past it.
    Frames(14);
    EXPECT_TRUE(sparks);
    Frames(3);
    EXPECT_FALSE(sparks);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndEmitAddsAtOnce) {
    auto& ps = Emitter([](ParticleSystem& p) {
        p.emissionRate = 60;
        p.looping = true;
        p.startLifetime = 10;
    });
    // At 60 a second each frame emits one particle, so ten frames give ten.
    Frames(10);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Stop();
    Frames(10);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_FALSE(ps.isEmitting());
    // Stopping only ends emission; the system counts as playing while particles are still alive.
    EXPECT_TRUE(ps.isPlaying());
    // Emit works on a stopped system and needs no frame to take effect.
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 15);
}

}  // namespace
}  // namespace ff

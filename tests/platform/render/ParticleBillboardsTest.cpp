/*
 * Checks how live particles become billboards in the render queue. Emitters are filled by hand and
 * no frame is run, so ages and positions stay as set until ParticleBillboards::Push reads them
 * through the ParticleSimulation system. Push is expected to leave out particles that have faded
 * away, emitters under a canvas and emitters that are disabled.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/ParticleBillboards.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace ff {
namespace {

TEST(ParticleBillboardsTest, AParticleFadesOutOverTheLastShareOfItsLife) {
    struct Case {
        float age, lifetime, fade;
    };
    // The fade covers the last 30 percent of a life. At age 0.85 of 1 s, 0.15 s remain of a 0.3 s
    // fade, which gives 0.5. Ages past the end stay at 0 instead of going negative, and a lifetime
    // of 0 gives 0 as well.
    const Case cases[] = {
        {0, 1, 1},    {0.69f, 1, 1}, {0.85f, 1, 0.5f}, {1, 1, 0},
        {1.5f, 1, 0}, {1.4f, 2, 1},  {1.7f, 2, 0.5f},  // a 2 s life fades over its last 0.6 s
        {0, 0, 0},                                     // no life at all
    };
    for (const auto& c : cases) {
        Particle p;
        p.age = c.age;
        p.lifetime = c.lifetime;
        EXPECT_NEAR(ParticleBillboards::Fade(p), c.fade, 1e-4f) << p.age << " of " << c.lifetime;
    }
}

// Two emitters in the world (one painting, one adding light), one on a canvas and one switched
// off, each holding hand-placed particles.
class ParticleBillboardsFixture : public ::testing::Test {
protected:
    ParticleBillboardsFixture() { engine.AddSystem<ParticleSimulation>(); }

    ParticleSystem& Emitter(const char* name, ParticleBlend blend, SceneObject* parent = nullptr) {
        SceneObject& o = parent ? parent->CreateChild(name) : engine.scenes().persistent().CreateObject(name);
        auto& ps = o.AddComponent<ParticleSystem>();
        // Keeps the emitter from starting by itself, so it holds just the particles placed here.
        ps.playOnAwake = false;
        ps.blend = blend;
        std::array<Particle, 2> particles{};
        particles[0].position = {1, 2, 3};
        particles[0].size = 0.25f;
        particles[0].color = {1, 0.5f, 0, 0.8f};
        particles[1].position = {4, 5, 6};
        particles[1].color = {1, 1, 1, 1};
        particles[1].age = particles[1].lifetime;  // at its end: invisible
        ps.SetParticles(particles, 2);
        return ps;
    }

    Engine engine;
    RenderQueue queue;
};

TEST_F(ParticleBillboardsFixture, EachVisibleParticleInTheWorldBecomesABillboardOfItsSystemsBlend) {
    Emitter("Blood", ParticleBlend::Alpha);
    Emitter("Sparks", ParticleBlend::Additive);
    SceneObject& canvas = engine.scenes().persistent().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // As a child of the canvas object this emitter belongs to the user interface, not to the
    // world.
    Emitter("Coins", ParticleBlend::Alpha, &canvas);
    Emitter("Off", ParticleBlend::Alpha).SetEnabled(false);

    ParticleBillboards::Push(*engine.GetSystem<ParticleSimulation>(), queue);

    // Four emitters with one visible particle each, less the one on the canvas and the one
    // switched off, leave two. The loop indexes the list, so a wrong count must stop the test
    // here.
    ASSERT_EQ(queue.billboards().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Billboard& b = queue.billboards()[i];
        EXPECT_EQ(b.position, Vec3(1, 2, 3));
        EXPECT_FLOAT_EQ(b.size, 0.25f);
        EXPECT_FLOAT_EQ(b.color.g, 0.5f);
        EXPECT_FLOAT_EQ(b.color.a, 0.8f);
        // Billboards are expected in the order the emitters were made.
        EXPECT_EQ(b.additive, i == 1) << "Blood paints, Sparks add";
    }
}

}  // namespace
}  // namespace ff

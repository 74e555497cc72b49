// Physics costs: one fixed step with 30 bodies (20 dynamic, 10 fighters moving) and 20 trigger
// volumes over a walled floor; one ray cast; one fighter move.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

using ff::Vec3;

ff::SceneObject& Box(ff::Scene& s, const char* name, const Vec3& at, const Vec3& size, bool trigger = false) {
    ff::SceneObject& o = s.CreateObject(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<ff::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

void Stage(ff::Scene& s) {
    // Positions are box centres and sizes full extents, so the floor's top lies at y 0 (-0.5 plus
    // half of 1) and the 3-high walls stand on it.
    Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box(s, "Wall", Vec3(0, 1.5f, 20), Vec3(40, 3, 0.5f));
    Box(s, "Wall", Vec3(0, 1.5f, -20), Vec3(40, 3, 0.5f));
    Box(s, "Wall", Vec3(20, 1.5f, 0), Vec3(0.5f, 3, 40));
    Box(s, "Wall", Vec3(-20, 1.5f, 0), Vec3(0.5f, 3, 40));
    // Crates are 1.5 apart in x, so none overlap, and each starts a little above the floor. Crate
    // 7 starts at (-4.5, 0.8, -8). Odd ones are boxes and even ones spheres, ten of each.
    for (int i = 0; i < 20; ++i) {
        ff::SceneObject& o = s.CreateObject("Crate");
        o.transform().SetPosition(Vec3(-15 + 1.5f * i, 0.5f + 0.3f * (i % 3), -12 + (i % 5) * 2.0f));
        if (i % 2)
            o.AddComponent<ff::BoxCollider>().size = Vec3(0.6f);
        else
            o.AddComponent<ff::SphereCollider>().radius = 0.3f;
        o.AddComponent<ff::Rigidbody>();
    }
    for (int i = 0; i < 10; ++i) {
        ff::SceneObject& o = s.CreateObject("Fighter");
        o.transform().SetPosition(Vec3(-12 + 2.5f * i, 0, 8));
        auto& capsule = o.AddComponent<ff::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        // Half the height, which puts the capsule's foot at the object's origin, level with the
        // floor's top.
        capsule.center = Vec3(0, 0.9f, 0);
        o.AddComponent<ff::CharacterBody>();
    }
    // Four rows at z 4, 7, 10 and 13, reaching from the floor to y 2.
    for (int i = 0; i < 20; ++i)
        Box(s, "Pickup", Vec3(-16 + 1.6f * i, 1, 4 + (i % 4) * 3.0f), Vec3(1, 2, 1), /*trigger=*/true);
}

struct Setup {
    Setup() : world(engine.AddSystem<ff::PhysicsWorld>()) {
        engine.scenes().RegisterScene("Bench", Stage);
        if (ff::Status loaded = engine.scenes().LoadSceneNow("Bench"); !loaded) {
            // The set-up has no benchmark state to skip: a stage that does not load ends the run.
            std::fprintf(stderr, "%s\n", loaded.error().c_str());
            std::abort();
        }
        for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // let the crates settle
        // Looks at the root's direct children only, which is where Stage's fighters are expected;
        // a fighter nested under another object would be missed.
        for (const auto& child : engine.scenes().active()->root().children())
            if (auto* body = child->GetComponent<ff::CharacterBody>())
                fighters.push_back(body);
    }
    // Declared before world, because members are initialised in this order and world is bound to
    // what engine.AddSystem returns.
    ff::Engine engine;
    ff::PhysicsWorld& world;
    std::vector<ff::CharacterBody*> fighters;
};

// The fighters walk back and forth through the pickups, so triggers keep being entered.
void BM_PhysicsStep(benchmark::State& state) {
    Setup setup;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Frames 0 to 119 add 0.05 each, taking the fighters from z 8 to 14 across the pickup rows
        // at 10 and 13; the next 120 bring them back. The moves happen with the timer paused, so
        // only FixedStep is measured.
        const float dir = (frame++ / 120) % 2 ? -1.0f : 1.0f;
        for (auto* f : setup.fighters) f->object().transform().Translate(Vec3(0, 0, 0.05f * dir));
        state.ResumeTiming();
        setup.world.FixedStep(1.0f / 60);
    }
    state.counters["bodies"] = static_cast<double>(setup.world.bodyCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    // Not named again below, but it must stay alive: it holds the stage that the ray crosses.
    Setup setup;
    ff::RaycastHit hit;
    // The ray starts inside the wall at z -20 and runs the stage's length to the opposite wall,
    // whose inner face is 38.75 away, well within the limit of 200. At height 1 it passes over
    // crates lying on the floor.
    for (auto _ : state)
        benchmark::DoNotOptimize(ff::Physics::Raycast(Vec3(0, 1, -19), Vec3(0, 0, 1), 200, hit));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_CharacterMove(benchmark::State& state) {
    Setup setup;
    ff::CharacterBody& body = *setup.fighters[0];
    int frame = 0;
    for (auto _ : state) {
        // A hundred moves one way, then a hundred back, so the fighter covers at most 3 in x and 5
        // in z and stays inside the walls however many iterations run.
        const float dir = (frame++ / 100) % 2 ? -1.0f : 1.0f;
        benchmark::DoNotOptimize(body.Move(Vec3(0.03f * dir, 0, 0.05f * dir)));
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

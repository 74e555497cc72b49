// Navigation costs on a 40 x 40 stage with a few walls: one path query, the enemy's
// eight-candidate walk-back search, and building the mesh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

using ff::Vec3;

void Box(ff::Scene& s, const Vec3& at, const Vec3& size) {
    ff::SceneObject& o = s.CreateObject("Box");
    o.transform().SetPosition(at);
    o.AddComponent<ff::BoxCollider>().size = size;
}

// The floor, four walls round it and three inside, like a street stage.
void Stage(ff::Scene& s) {
    s.CreateObject("Surface").AddComponent<ff::NavMeshSurface>();
    Box(s, Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box(s, Vec3(0, 1.5f, 20), Vec3(40, 3, 0.5f));
    Box(s, Vec3(0, 1.5f, -20), Vec3(40, 3, 0.5f));
    Box(s, Vec3(20, 1.5f, 0), Vec3(0.5f, 3, 40));
    Box(s, Vec3(-20, 1.5f, 0), Vec3(0.5f, 3, 40));
    Box(s, Vec3(-4, 1.5f, 0), Vec3(28, 3, 0.5f));
    Box(s, Vec3(8, 1.5f, 10), Vec3(0.5f, 3, 14));
    Box(s, Vec3(-10, 1, -10), Vec3(3, 2, 3));
    ff::SceneObject& enemy = s.CreateObject("Enemy");
    enemy.transform().SetPosition(Vec3(-12, 0, -6));
    enemy.AddComponent<ff::NavAgent>();
}

struct Setup {
    Setup() {
        engine.AddSystem<ff::NavSystem>();
        engine.scenes().RegisterScene("Bench", Stage);
        if (ff::Status loaded = engine.scenes().LoadSceneNow("Bench"); !loaded) {
            // The set-up has no benchmark state to skip: a stage that does not load ends the run.
            std::fprintf(stderr, "%s\n", loaded.error().c_str());
            std::abort();
        }
        engine.Frame(1.0 / 60);
        agent = engine.scenes().active()->Find("Enemy")->GetComponent<ff::NavAgent>();
    }
    ff::Engine engine;
    ff::NavAgent* agent = nullptr;
};

// From one corner of the stage to the far side of the middle wall, round its end.
void BM_PathQuery(benchmark::State& state) {
    Setup setup;
    bool found = false;
    for (auto _ : state) {
        found = setup.agent->CalculatePath(Vec3(14, 0, 16));
        benchmark::DoNotOptimize(found);
    }
    if (!found)
        state.SkipWithError("no path");
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// The enemy's retreat: eight candidates behind, beside and diagonally behind it, all eight
// asked for (the search's worst case, when the first seven fail).
void BM_WalkBackSearch(benchmark::State& state) {
    Setup setup;
    const Vec3 p = setup.agent->object().transform().position();
    const Vec3 f(0, 0, 1), r(1, 0, 0);
    const std::array<Vec3, 8> candidates = {
        p - f * 3.0f, p - f * 3.0f + r * 3.0f, p - f * 3.0f - r * 3.0f, p + r * 3.0f, p - r * 3.0f,
        p - f * 1.5f, p + r * 1.5f - f * 1.5f, p - r * 1.5f - f * 1.5f};
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Vec3& c : candidates) found += setup.agent->CalculatePath(c) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_WalkBackSearch)->Unit(benchmark::kMicrosecond);

void BM_BuildMesh(benchmark::State& state) {
    Setup setup;
    ff::NavMeshSurface* surface =
        setup.engine.scenes().active()->Find("Surface")->GetComponent<ff::NavMeshSurface>();
    for (auto _ : state) {
        surface->BuildNavMesh();
        benchmark::DoNotOptimize(setup.engine.GetSystem<ff::NavSystem>()->mesh());
    }
}
BENCHMARK(BM_BuildMesh)->Unit(benchmark::kMillisecond);

}  // namespace

// Frames per second of a street fight drawn off-screen at 1280 x 720: the render demo stage with
// the player and ten enemies (the demo's three plus seven spawned) and two looping spark
// emitters, each frame a full engine frame followed by the complete draw (sky, solids, blob
// shadows, particles, user interface) and a wait for the GPU to finish. The other cases split
// that cost: the draw alone, the engine frame alone, and a frame with nothing in the scene (the
// fixed cost of clearing and finishing a target of that size), and the draw without the user
// interface. Needs a display (Xvfb will do);
// skips itself without one.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace ff {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kExtraEnemies = 7;

void SpawnEnemies(Engine& engine, int count) {
    auto fighter = engine.content().LoadTemplate("templates/render/demo_fighter.json");
    for (int i = 0; i < count; ++i) {
        const float x = -3.0f + static_cast<float>(i % 4) * 2.0f;
        const float z = 8.5f + static_cast<float>(i / 4) * 2.0f;
        Spawn(*fighter, {x, 0, z}, math::Euler({0, 180.0f + static_cast<float>(i) * 15.0f, 0}));
    }
}

// Hit sparks and a blood spray between the fighters, emitting all the time.
void AddEmitters(Engine& engine) {
    engine.AddSystem<ParticleSimulation>();
    for (const ParticleBlend blend : {ParticleBlend::Additive, ParticleBlend::Alpha}) {
        SceneObject& o = engine.scenes().active()->CreateObject("Emitter");
        o.transform().SetPosition({blend == ParticleBlend::Additive ? -0.5f : 1.0f, 1.4f, 3});
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.maxParticles = 60;
        ps.looping = true;
        ps.emissionRate = 60;
        ps.startLifetime = 0.6f;
        ps.startSpeed = 2.5f;
        ps.startSize = 0.12f;
        ps.gravityModifier = 0.5f;
        ps.blend = blend;
        ps.startColor =
            blend == ParticleBlend::Additive ? Color{1, 0.8f, 0.3f, 1} : Color{0.7f, 0.05f, 0.05f, 1};
        ps.Play();
    }
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Work { FightFrame, DrawOnly, DrawWithoutInterface, EngineOnly, EmptyScene };

// Hides every canvas of the loaded scene, so only the stage is drawn.
void HideInterface(Engine& engine) {
    for (const auto& object : engine.scenes().active()->root().children())
        if (object->GetComponent<Canvas>())
            object->SetActive(false);
}

// The window and its context, the engine over the demo scene and the renderer, for one case.
struct Stage {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlRenderer> renderer;
};

bool Open(benchmark::State& state, Stage& stage, Work work) {
    const bool withScene = work != Work::EmptyScene;
    std::string error;
    Window::Options options;
    options.hidden = true;
    options.vsync = false;
    stage.window = Window::Open(options, error);
    if (!stage.window) {
        state.SkipWithError(error.c_str());
        return false;
    }
    stage.engine = std::make_unique<Engine>();
    if (withScene) {
        if (auto failed = stage.engine->scenes().LoadSceneNow("0_RenderDemo")) {
            state.SkipWithError(failed->c_str());
            return false;
        }
        SpawnEnemies(*stage.engine, kExtraEnemies);
        AddEmitters(*stage.engine);
        if (work == Work::DrawWithoutInterface)
            HideInterface(*stage.engine);
    }
    stage.renderer = std::make_unique<GlRenderer>();
    for (int warm = 0; warm < 30; ++warm) {
        stage.engine->Frame(1.0 / 60.0);
        stage.renderer->DrawOffscreen(kWidth, kHeight);
    }
    stage.renderer->Finish();
    return true;
}

void Measure(benchmark::State& state, Work work) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    {
        Stage stage;
        if (Open(state, stage, work)) {
            const double cpuStart = ProcessCpuSeconds();
            for (auto _ : state) {
                if (work == Work::FightFrame || work == Work::EngineOnly || work == Work::EmptyScene)
                    stage.engine->Frame(1.0 / 60.0);
                if (work != Work::EngineOnly) {
                    stage.renderer->DrawOffscreen(kWidth, kHeight);
                    stage.renderer->Finish();
                }
            }
            // Processor time of every thread of the process (the rasteriser's too) per frame: on a
            // shared, busy machine this says more about the work than the wall clock does.
            const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
            state.counters["cpu_ms"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            const Renderer::Stats& stats = stage.renderer->stats();
            state.counters["solids"] = static_cast<double>(stats.solids);
            state.counters["culled"] = static_cast<double>(stats.culled);
            state.counters["blobs"] = static_cast<double>(stats.blobShadows);
            state.counters["particles"] = static_cast<double>(stats.billboards);
            state.counters["ui"] = static_cast<double>(stats.uiCommands);
        }
        // The renderer's GL objects go before the context that holds them.
        stage.renderer.reset();
        stage.engine.reset();
        stage.window.reset();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_FightFrame(benchmark::State& state) {
    Measure(state, Work::FightFrame);
}
void BM_FightDrawOnly(benchmark::State& state) {
    Measure(state, Work::DrawOnly);
}
void BM_FightDrawWithoutInterface(benchmark::State& state) {
    Measure(state, Work::DrawWithoutInterface);
}
void BM_FightEngineOnly(benchmark::State& state) {
    Measure(state, Work::EngineOnly);
}
void BM_EmptyFrame(benchmark::State& state) {
    Measure(state, Work::EmptyScene);
}

BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FightDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FightDrawWithoutInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FightEngineOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ff

// Frames per second of a street fight drawn off-screen at 1280 x 720: the render demo stage with
// the player and ten enemies (the demo's three plus seven spawned), each frame a full engine
// frame followed by the complete draw (shadow map, sky, solids, user interface) and a wait for
// the GPU to finish. Needs a display (Xvfb will do); skips itself without one.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"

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

void BM_FightFrame(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    {
        std::string error;
        Window::Options options;
        options.hidden = true;
        options.vsync = false;
        auto window = Window::Open(options, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return;
        }
        Engine engine;
        if (auto failed = engine.scenes().LoadSceneNow("0_RenderDemo")) {
            state.SkipWithError(failed->c_str());
            return;
        }
        SpawnEnemies(engine, kExtraEnemies);
        GlRenderer renderer;
        for (int warm = 0; warm < 5; ++warm) renderer.DrawOffscreen(kWidth, kHeight);
        renderer.Finish();
        for (auto _ : state) {
            engine.Frame(1.0 / 60.0);
            renderer.DrawOffscreen(kWidth, kHeight);
            renderer.Finish();
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["solids"] = static_cast<double>(renderer.stats().solids);
        state.counters["casters"] = static_cast<double>(renderer.stats().shadowCasters);
        state.counters["blobs"] = static_cast<double>(renderer.stats().blobShadows);
        state.counters["culled"] = static_cast<double>(renderer.stats().culled);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ff

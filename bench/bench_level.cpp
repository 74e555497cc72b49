// The level scene: loading it with its ten levels, and a frame of a fight with the heads-up
// display up (simulation only: no window, sound mixed to the null output).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/EngineSystems.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

namespace {

// A new engine each time, so every file is read and parsed again.
void BM_LoadLevelSceneCold(benchmark::State& state) {
    std::unique_ptr<ff::Engine> engine;
    for (auto _ : state) {
        // Tearing the last engine down and making the next one is not loading the scene.
        state.PauseTiming();
        engine.reset();
        engine = std::make_unique<ff::Engine>();
        ff::AddEngineSystems(*engine);
        engine->prefs().SetInt("level", 1);
        state.ResumeTiming();
        if (ff::Status loaded = engine->scenes().LoadSceneNow("5_Levels"); !loaded)
            state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(engine->scenes().active());
    }
}
BENCHMARK(BM_LoadLevelSceneCold)->Unit(benchmark::kMillisecond);

// Replaying a level: the content is already parsed.
void BM_LoadLevelSceneWarm(benchmark::State& state) {
    ff::Engine engine;
    ff::AddEngineSystems(engine);
    engine.prefs().SetInt("level", 1);
    if (ff::Status loaded = engine.scenes().LoadSceneNow("5_Levels"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (ff::Status loaded = engine.scenes().LoadSceneNow("5_Levels"); !loaded)
            state.SkipWithError(loaded.error().c_str());
    }
}
BENCHMARK(BM_LoadLevelSceneWarm)->Unit(benchmark::kMillisecond);

void BM_LevelFightFrame(benchmark::State& state) {
    ff::Engine engine;
    ff::AddEngineSystems(engine);
    engine.prefs().SetInt("level", static_cast<int>(state.range(0)));
    if (ff::Status loaded = engine.scenes().LoadSceneNow("5_Levels"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    engine.Frame();
    ff::GameManager* match = ff::GameManager::Instance;
    match->IntroductionPanel(1);
    for (int i = 0; i < 30; ++i) engine.Frame();
    match->isGameStarted = true;  // the fight is on
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_LevelFightFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

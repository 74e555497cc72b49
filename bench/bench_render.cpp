// Frames per second of a fight drawn off-screen at 1280 x 720, the way the game draws it: the
// level scene opened as a player opens it (level 1, Rico, past the introduction panel to the
// heads-up display), ten enemies of every kind the game has standing around the player and
// fighting, seen through the game's follow camera. Each frame is a full engine frame followed by
// the complete draw (solids, blob shadows, sky, particles, user interface) and a wait for the
// GPU to finish. The other cases split that cost: the draw alone, the draw without the user
// interface, the engine frame alone, and a frame with nothing in the scene (the fixed cost of
// clearing and finishing a target of that size). BM_DemoStreetFrame draws the renderer's
// showcase street, which has more scenery than any level.
//
// Besides the mean (Time), each case reports the median and 90th-percentile frame (p50_ms,
// p90_ms). Needs a display (Xvfb will do); skips itself without one. With BENCH_RENDER_SCREENSHOT=PATH
// the first measured fight frame (the same every run) is written to PATH as PNG, to look at.
// BM_StageFightFrame/N is the fight frame on level N's stage.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "app/MainCameraView.h"
#include "combat/PlayerHealth.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace ff {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kEnemies = 10;
// Engine frames before measuring: the enemies walk in and settle into attacking and retreating.
constexpr int kWarmFrames = 180;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Work { FightFrame, DrawOnly, DrawWithoutInterface, EngineOnly, EmptyScene, DemoStreet };

// Hides every canvas of the loaded scenes, so only the stage is drawn.
void HideInterface(Engine& engine) {
    engine.scenes().ForEachScene([](Scene& scene) {
        for (const auto& object : scene.root().children())
            if (object->GetComponent<Canvas>())
                object->SetActive(false);
    });
}

// Ten enemies, every kind in turn, in a ring around the player, facing it, inside the level.
std::optional<std::string> SpawnEnemies(Engine& engine, Vec3 centre) {
    std::vector<std::shared_ptr<Template>> kinds;
    for (const auto& path : engine.content().Files("templates/enemies", ".json"))
        kinds.push_back(engine.content().LoadTemplate(path));
    if (kinds.empty() || !LevelData::Instance)
        return "no enemy templates or no level";
    SceneObject* level = &LevelData::Instance->object();
    for (int i = 0; i < kEnemies; ++i) {
        const float radius = 2.5f + 0.6f * static_cast<float>(i % 3);
        const float angle = 6.2831853f * static_cast<float>(i) / kEnemies + 0.2f;
        const Vec3 offset(radius * std::sin(angle), 0, radius * std::cos(angle));
        Spawn(*kinds[static_cast<size_t>(i) % kinds.size()], centre + offset, math::LookRotation(-offset),
              level);
    }
    return std::nullopt;
}

// Engine frames a level's opening cut-scene may take at most before its match starts.
constexpr int kMostCutSceneFrames = 600;

// A level that opens with a cut-scene hides the introduction panel and starts its match at the
// cut-scene's end, lifting a black screen over the whole view then: the fight is measured after
// both, as a player sees it, not through the fade.
std::optional<std::string> StartMatch(Engine& engine, GameManager& match) {
    const bool briefed = match.introductionPanel && match.introductionPanel->activeSelf();
    if (briefed) {
        match.IntroductionPanel(1);
        return std::nullopt;
    }
    for (int frame = 0; frame < kMostCutSceneFrames && !match.isGameStarted; ++frame)
        engine.Frame(1.0 / 60.0);
    if (!match.isGameStarted)
        return "the level's opening cut-scene never started the match";
    return std::nullopt;
}

// A level opened with Rico chosen, started from the introduction panel as its Start button
// does (or by its opening cut-scene), and the fight begun around the player.
std::optional<std::string> OpenLevelFight(Engine& engine, int levelNumber) {
    AddEngineSystems(engine);
    engine.prefs().SetInt(Helper::PrefKeys::Level, levelNumber);
    engine.prefs().SetInt(Helper::PrefKeys::SelectedCharacter, 0);
    if (Status loaded = engine.scenes().LoadSceneNow("5_Levels"); !loaded)
        return loaded.error();
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    GameManager* match = GameManager::Instance;
    if (!match || !match->player)
        return "the level scene spawned no player";
    if (auto failed = StartMatch(engine, *match))
        return failed;
    if (auto failed = SpawnEnemies(engine, match->player->transform().position()))
        return failed;
    match->isGameStarted = true;
    return std::nullopt;
}

// Hit sparks and a blood spray between the demo's fighters, emitting all the time.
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

// The showcase street with its four fighters and seven more, and two looping emitters.
std::optional<std::string> OpenDemoStreet(Engine& engine) {
    if (Status loaded = engine.scenes().LoadSceneNow("0_RenderDemo"); !loaded)
        return loaded.error();
    auto fighter = engine.content().LoadTemplate("templates/render/demo_fighter.json");
    for (int i = 0; i < 7; ++i) {
        const float x = -3.0f + static_cast<float>(i % 4) * 2.0f;
        const float z = 8.5f + static_cast<float>(i / 4) * 2.0f;
        Spawn(*fighter, {x, 0, z}, math::Euler({0, 180.0f + static_cast<float>(i) * 15.0f, 0}));
    }
    AddEmitters(engine);
    return std::nullopt;
}

// The game's content, or with BENCH_RENDER_CONTENT=PATH another content folder (an older copy of
// the stages, say), to time two versions of the content with one build.
Engine::Options EngineOptions() {
    Engine::Options options;
    if (const char* content = std::getenv("BENCH_RENDER_CONTENT"))
        options.contentRoot = content;
    return options;
}

// The window and its context, the engine over the scene and the renderer, for one case.
struct Stage {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlRenderer> renderer;
};

// The player is kept alive, so the fight never ends.
void KeepPlayerAlive() {
    if (GameManager* match = GameManager::Instance; match && match->player)
        if (PlayerHealth* health = match->player->GetComponent<PlayerHealth>())
            health->health = 100;
}

bool Open(benchmark::State& state, Stage& stage, Work work, int levelNumber) {
    Window::Options options;
    options.hidden = true;
    options.vsync = false;
    Result<std::unique_ptr<Window>> opened = Window::Open(options);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return false;
    }
    stage.window = std::move(opened).value();
    Screen::SetSize(Vec2(kWidth, kHeight));
    stage.engine = std::make_unique<Engine>(EngineOptions());
    std::optional<std::string> failed;
    if (work == Work::DemoStreet)
        failed = OpenDemoStreet(*stage.engine);
    else if (work != Work::EmptyScene)
        failed = OpenLevelFight(*stage.engine, levelNumber);
    if (failed) {
        state.SkipWithError(failed->c_str());
        return false;
    }
    if (work == Work::DrawWithoutInterface)
        HideInterface(*stage.engine);
    stage.renderer = std::make_unique<GlRenderer>();
    if (work != Work::DemoStreet)
        stage.renderer->SetViewProvider(MainCameraView);
    for (int warm = 0; warm < kWarmFrames; ++warm) {
        KeepPlayerAlive();
        stage.engine->Frame(1.0 / 60.0);
        // The last frames drawn too, so text and buffers are made before measuring.
        if (warm >= kWarmFrames - 10)
            stage.renderer->DrawOffscreen(kWidth, kHeight);
    }
    stage.renderer->Finish();
    return true;
}

void WriteScreenshotIfAsked(GlRenderer& renderer) {
    if (const char* path = std::getenv("BENCH_RENDER_SCREENSHOT"))
        if (Status written = PngWriter::Write(path, renderer.ReadOffscreen()); !written)
            std::fprintf(stderr, "bench_render: %s\n", written.error().c_str());
}

// The frame time below which half (p50) or nine tenths (p90) of the measured frames came in, in
// milliseconds. On a shared machine the mean is pulled up by the moments another program takes
// the cores; the median says what the frame costs.
double Percentile(std::vector<double>& frameMs, double fraction) {
    if (frameMs.empty())
        return 0;
    const auto at =
        frameMs.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(frameMs.size() - 1));
    std::nth_element(frameMs.begin(), at, frameMs.end());
    return *at;
}

void Report(benchmark::State& state, const Renderer::Stats& stats, double cpuSeconds,
            std::vector<double>& frameMs) {
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p90_ms"] = Percentile(frameMs, 0.9);
    // Processor time of every thread of the process (the rasteriser's too) per frame: on a
    // shared, busy machine this says more about the work than the wall clock does.
    state.counters["cpu_ms"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["solids"] = static_cast<double>(stats.solids);
    state.counters["culled"] = static_cast<double>(stats.culled);
    state.counters["small"] = static_cast<double>(stats.tooSmall);
    state.counters["blobs"] = static_cast<double>(stats.blobShadows);
    state.counters["particles"] = static_cast<double>(stats.billboards);
    state.counters["ui"] = static_cast<double>(stats.uiCommands);
    state.counters["sky_cells_covered"] = static_cast<double>(stats.skyCellsCovered);
}

void Measure(benchmark::State& state, Work work, int levelNumber = 1) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
        return;
    }
    {
        Stage stage;
        if (Open(state, stage, work, levelNumber)) {
            if (work == Work::FightFrame)
                WriteScreenshotIfAsked(*stage.renderer);
            const bool simulate = work != Work::DrawOnly && work != Work::DrawWithoutInterface;
            const double cpuStart = ProcessCpuSeconds();
            std::vector<double> frameMs;
            frameMs.reserve(4096);
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                KeepPlayerAlive();
                if (simulate)
                    stage.engine->Frame(1.0 / 60.0);
                if (work != Work::EngineOnly) {
                    stage.renderer->DrawOffscreen(kWidth, kHeight);
                    stage.renderer->Finish();
                }
                frameMs.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            }
            Report(state, stage.renderer->stats(), ProcessCpuSeconds() - cpuStart, frameMs);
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
// The whole fight frame on each stage in turn (the argument is the level number): the stages'
// scenery differs, and the Rail Yard (4) and the Night Market (3) draw the most.
void BM_StageFightFrame(benchmark::State& state) {
    Measure(state, Work::FightFrame, static_cast<int>(state.range(0)));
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
void BM_DemoStreetFrame(benchmark::State& state) {
    Measure(state, Work::DemoStreet);
}

BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageFightFrame)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FightDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FightDrawWithoutInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FightEngineOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DemoStreetFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ff

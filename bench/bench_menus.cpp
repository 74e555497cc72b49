// The main menu's progression panels, a frame at a time (simulation only: no window, sound mixed
// to the null output): the menu at rest, the spin wheel turning with the coin fly-in landing, and
// the sparkle pull over a particle system's live particles.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/EngineSystems.h"
#include "effects/EffectController.h"
#include "effects/ParticalMovement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Locale.h"

namespace {

// The main menu with the day's reward already claimed, so no panel covers it.
bool OpenMainMenu(ff::Engine& engine, benchmark::State& state) {
    ff::AddEngineSystems(engine);
    engine.prefs().SetString("dailyReward", ff::Locale::Device().Format(ff::DeviceClock::Now().Date()));
    if (ff::Status loaded = engine.scenes().LoadSceneNow("1_MainMenu"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return false;
    }
    engine.Frame();
    return true;
}

void BM_MainMenuFrame(benchmark::State& state) {
    ff::Engine engine;
    if (!OpenMainMenu(engine, state))
        return;
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The wheel is kept turning and the twelve coins kept flying, restarting each as it ends.
void BM_SpinningWheelWithCoinsFrame(benchmark::State& state) {
    ff::Engine engine;
    if (!OpenMainMenu(engine, state))
        return;
    ff::SceneObject* panel = engine.scenes().FindObject("/Canvas/SpinPanel");
    panel->SetActive(true);
    engine.Frame();
    auto* wheel = engine.scenes().FindObject("/Canvas/SpinPanel/Stage")->GetComponent<ff::Animator>();
    auto* coins = engine.scenes().FindObject("/Canvas/CoinFlyIn")->GetComponent<ff::EffectController>();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 240 == 0)
            wheel->SetTrigger("100");
        if (!coins->running())
            coins->FlyCoins(ff::Vec2(900, 500), 100);
        engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_SpinningWheelWithCoinsFrame)->Unit(benchmark::kMicrosecond);

// 12 live particles of a system that may hold 50.
void BM_ParticalMovementPull(benchmark::State& state) {
    ff::Engine engine;
    engine.scenes().RegisterScene("sparkle", [](ff::Scene& scene) {
        ff::SceneObject& target = scene.CreateObject("Target");
        ff::SceneObject& sparkle = scene.CreateObject("Sparkle");
        auto& system = sparkle.AddComponent<ff::ParticleSystem>();
        system.playOnAwake = false;
        sparkle.AddComponent<ff::ParticalMovement>().target = target;
    });
    if (ff::Status loaded = engine.scenes().LoadSceneNow("sparkle"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    engine.Frame();
    ff::SceneObject* sparkle = engine.scenes().FindObject("/Sparkle");
    auto* system = sparkle->GetComponent<ff::ParticleSystem>();
    auto* pull = sparkle->GetComponent<ff::ParticalMovement>();
    std::vector<ff::Particle> alive(12);
    for (auto& particle : alive) {
        particle.position = ff::Vec3(1e6f, 0, 0);
        particle.lifetime = 1e9f;
    }
    system->SetParticles(alive, static_cast<int>(alive.size()));
    for (auto _ : state) pull->AfterUpdate();
    benchmark::DoNotOptimize(system->particles().data());
}
BENCHMARK(BM_ParticalMovementPull)->Unit(benchmark::kNanosecond);

}  // namespace

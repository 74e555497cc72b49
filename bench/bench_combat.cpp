// The player's combat input: a pair of frames in which a weak attack picks its target among
// `n` live enemies and the next frame runs plain input (simulation only: no window, null sound).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/EngineSystems.h"
#include "combat/PlayerCombatInput.h"
#include "level/LevelData.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

// The player at the origin and `enemies` live enemies on a spiral from 1 to 13 units out.
void BuildYard(ff::Scene& scene, int enemies) {
    auto& level = scene.CreateObject("Level").AddComponent<ff::LevelData>();
    for (int i = 0; i < enemies; ++i) {
        ff::SceneObject& enemy = scene.CreateObject("Enemy" + std::to_string(i));
        const float angle = static_cast<float>(i) * 2.4f;
        const float radius = 1 + 12.0f * static_cast<float>(i) / static_cast<float>(enemies);
        enemy.transform().SetPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
        level.currentEnemies.emplace_back(&enemy);
    }
    ff::SceneObject& fighter = scene.CreateObject("Player");
    fighter.AddComponent<ff::ThirdPersonController>();
    fighter.AddComponent<ff::MeleeManager>();
    fighter.AddComponent<ff::PlayerCombatInput>();
}

void BM_WeakAttackAmongEnemies(benchmark::State& state) {
    ff::ScriptedInput keys;
    ff::Engine engine;
    ff::AddEngineSystems(engine);
    engine.GetSystem<ff::Input>()->AddSource(keys);
    const int enemies = static_cast<int>(state.range(0));
    engine.scenes().RegisterScene("yard", [enemies](ff::Scene& scene) { BuildYard(scene, enemies); });
    if (ff::Status loaded = engine.scenes().LoadSceneNow("yard"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    engine.Frame();
    keys.SetMove({0.3f, 0.2f});
    for (auto _ : state) {
        keys.Tap(ff::KeyCode::Mouse0);
        engine.Frame(1.0 / 60.0);
        engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_WeakAttackAmongEnemies)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

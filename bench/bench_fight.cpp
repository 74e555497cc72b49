// A fight without rendering: the player's fighter ringed by enemies that walk in, attack,
// retreat and come back (animators, navigation agents, physics and combat logic every frame).
// The player stands still and is kept alive, so the fight never ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "combat/PlayerHealth.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace ff;

// Every enemy kind the game has, so the mix is the game's own.
std::vector<std::shared_ptr<Template>> EnemyKinds(ContentLibrary& content) {
    std::vector<std::shared_ptr<Template>> kinds;
    for (const auto& path : content.Files("templates/enemies", ".json"))
        if (path.find("standin") == std::string::npos) kinds.push_back(content.LoadTemplate(path));
    return kinds;
}

std::shared_ptr<Template> PlayerFighter(ContentLibrary& content) {
    for (const auto& path : content.Files("templates/fighters", ".json"))
        if (path.find("standin") == std::string::npos) return content.LoadTemplate(path);
    return content.LoadTemplate("templates/fighters/standin_player.json");
}

void BuildArena(Scene& scene) {
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    SceneObject& stage = scene.CreateObject("Stage");
    stage.AddComponent<NavMeshSurface>().childrenOnly = true;
    SceneObject& floor = stage.CreateChild("Floor");
    floor.transform().SetLocalPosition({0, -0.1f, 0});
    floor.AddComponent<BoxCollider>().size = {80, 0.2f, 80};
    scene.CreateObject("Level").AddComponent<LevelData>();
}

// The fighters come into the live arena, as a level's do.
void SpawnFighters(int enemies, const std::vector<std::shared_ptr<Template>>& kinds) {
    ContentLibrary& content = Engine::Current().content();
    GameManager::Instance->player = Spawn(*PlayerFighter(content), Vec3(0), Quat(1, 0, 0, 0));
    SceneObject* level = &LevelData::Instance->object();
    // Rings of eight, each a little farther out, every enemy facing the player.
    for (int i = 0; i < enemies; ++i) {
        const float radius = 3.0f + 1.5f * static_cast<float>(i / 8);
        const float angle = 6.2831853f * static_cast<float>(i % 8) / 8 + 0.3f * static_cast<float>(i / 8);
        const Vec3 at(radius * std::sin(angle), 0, radius * std::cos(angle));
        Spawn(*kinds[static_cast<size_t>(i) % kinds.size()], at, math::LookRotation(-at), level);
    }
}

void BM_FightFrame(benchmark::State& state) {
    Engine engine;
    AddEngineSystems(engine);
    const int enemies = static_cast<int>(state.range(0));
    engine.scenes().RegisterScene("arena", BuildArena);
    if (auto error = engine.scenes().LoadSceneNow("arena")) {
        state.SkipWithError(error->c_str());
        return;
    }
    const auto kinds = EnemyKinds(engine.content());
    if (kinds.empty()) {
        state.SkipWithError("no enemy templates");
        return;
    }
    SpawnFighters(enemies, kinds);
    GameManager* match = GameManager::Instance;
    PlayerHealth* health = match->player->GetComponent<PlayerHealth>();
    match->isGameStarted = true;
    // Past the first approach, into the attack-and-retreat loop.
    for (int i = 0; i < 180; ++i) engine.Frame();
    for (auto _ : state) {
        if (health) health->health = 100;
        engine.Frame(1.0 / 60.0);
    }
    state.counters["enemies"] = enemies;
    state.counters["live"] = LevelData::Instance ? LevelData::Instance->EnemyCount() : 0;
}
BENCHMARK(BM_FightFrame)->Arg(8)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

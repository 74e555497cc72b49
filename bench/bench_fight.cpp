// A fight without rendering: the player's fighter ringed by enemies that walk in, attack,
// retreat and come back (animators, navigation agents, physics and combat logic every frame).
// The player stands still and is kept alive from the first frame on, so the enemies' decisions
// run in every frame timed and the fight never ends.
//
// Three cases: a level's fight (the few enemies a level has alive at once), a crowd, and the same
// crowd played for a fixed stretch once, counting the pairs of enemies that stand inside each
// other by more than kOverlapDepth (its time is the whole stretch's, not a frame's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "combat/EnemyAI.h"
#include "combat/PlayerHealth.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace ff;

// Frames run before timing: long enough for the outer rings of a crowd to reach the fight.
constexpr int kWarmUpFrames = 300;
// Frames (20 s of a fight) over which the crowd's overlaps are counted.
constexpr int kOverlapFrames = 1200;
// Two enemies closer than their radii by more than this stand inside each other.
constexpr float kOverlapDepth = 0.1f;

// Every enemy kind the game has, so the mix is the game's own.
std::vector<std::shared_ptr<Template>> EnemyKinds(ContentLibrary& content) {
    std::vector<std::shared_ptr<Template>> kinds;
    for (const auto& path : content.Files("templates/enemies", ".json"))
        if (path.find("standin") == std::string::npos)
            kinds.push_back(content.LoadTemplate(path));
    return kinds;
}

std::shared_ptr<Template> PlayerFighter(ContentLibrary& content) {
    for (const auto& path : content.Files("templates/fighters", ".json"))
        if (path.find("standin") == std::string::npos)
            return content.LoadTemplate(path);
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

struct Footprint {
    Vec3 position;
    float radius;
};

// Where the standing enemies are, each as a circle on the ground.
std::vector<Footprint> EnemyFootprints() {
    std::vector<Footprint> out;
    for (const auto& child : LevelData::Instance->object().children()) {
        const EnemyAI* ai = child->GetComponent<EnemyAI>();
        const Collider* collider = child->GetComponent<Collider>();
        if (!child->activeInHierarchy() || !ai || ai->enemyStates == EnemyStates::Death || !collider)
            continue;
        const Vec3 half = collider->LocalHalfExtents() * glm::abs(child->transform().lossyScale());
        out.push_back({child->transform().position(), std::max(half.x, half.z)});
    }
    return out;
}

int OverlappingPairs() {
    const std::vector<Footprint> feet = EnemyFootprints();
    int pairs = 0;
    for (size_t i = 0; i < feet.size(); ++i)
        for (size_t j = i + 1; j < feet.size(); ++j) {
            const Vec3 d = feet[i].position - feet[j].position;
            if (feet[i].radius + feet[j].radius - std::hypot(d.x, d.z) > kOverlapDepth)
                ++pairs;
        }
    return pairs;
}

class Fight {
public:
    explicit Fight(benchmark::State& state) : _state(state) {
        AddEngineSystems(_engine);
        _engine.scenes().RegisterScene("arena", BuildArena);
        if (ff::Status loaded = _engine.scenes().LoadSceneNow("arena"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        const auto kinds = EnemyKinds(_engine.content());
        if (kinds.empty()) {
            state.SkipWithError("no enemy templates");
            return;
        }
        SpawnFighters(static_cast<int>(state.range(0)), kinds);
        GameManager* match = GameManager::Instance;
        _health = match->player->GetComponent<PlayerHealth>();
        match->isGameStarted = true;
        _ready = true;
        // Past the first approach, into the attack-and-retreat loop.
        for (int i = 0; i < kWarmUpFrames && _ready; ++i) Frame();
    }

    bool ready() const { return _ready; }

    // A timed frame, kept out of line so that a profiler can collect these frames alone
    // (valgrind --tool=callgrind --toggle-collect='*Fight::TimedFrame*'), without the warm-up.
    [[gnu::noinline]] void TimedFrame() { Frame(); }

    // One frame with the player at full health; a player who fell anyway ends the run, since
    // the enemies' decisions would then stop being timed.
    void Frame() {
        if (_health)
            _health->health = 100;
        _engine.Frame(1.0 / 60.0);
        if (_health && _health->isDead) {
            _state.SkipWithError("the player fell: the enemies' decisions are no longer timed");
            _ready = false;
        }
    }

    void Report() {
        const double enemies = static_cast<double>(_state.range(0));
        _state.counters["enemies"] = enemies;
        _state.counters["live"] = LevelData::Instance ? LevelData::Instance->EnemyCount() : 0;
        // Seconds of a frame per enemy: flat when the cost grows linearly.
        _state.counters["perEnemy"] = benchmark::Counter(
            enemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    // The most pairs standing inside each other in any of the frames counted, and the mean.
    void CountOverlaps() {
        for (int i = 0; i < kOverlapFrames && _ready; ++i) {
            Frame();
            const int pairs = OverlappingPairs();
            _mostOverlaps = std::max(_mostOverlaps, pairs);
            _totalOverlaps += pairs;
        }
    }
    void ReportOverlaps() {
        _state.counters["overlapMax"] = _mostOverlaps;
        _state.counters["overlapMean"] = static_cast<double>(_totalOverlaps) / kOverlapFrames;
    }

private:
    benchmark::State& _state;
    Engine _engine;
    PlayerHealth* _health = nullptr;
    bool _ready = false;
    int _mostOverlaps = 0;
    long _totalOverlaps = 0;
};

// A level's fight: a few enemies alive at once.
void BM_LevelFight(benchmark::State& state) {
    Fight fight(state);
    if (!fight.ready())
        return;
    for (auto _ : state) {
        fight.TimedFrame();
        if (!fight.ready())
            return;
    }
    fight.Report();
}
BENCHMARK(BM_LevelFight)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// A crowd pressing round the player: most of it cannot reach him and pushes from behind.
void BM_CrowdFight(benchmark::State& state) {
    Fight fight(state);
    if (!fight.ready())
        return;
    for (auto _ : state) {
        fight.TimedFrame();
        if (!fight.ready())
            return;
    }
    fight.Report();
}
BENCHMARK(BM_CrowdFight)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_CrowdOverlaps(benchmark::State& state) {
    Fight fight(state);
    if (!fight.ready())
        return;
    for (auto _ : state) fight.CountOverlaps();
    fight.ReportOverlaps();
}
BENCHMARK(BM_CrowdOverlaps)->Arg(50)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#include "app/autoplay/AutoplayRun.h"

#include "app/autoplay/Autoplay.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"

namespace ff {
namespace {

bool Shown(const Ref<SceneObject>& panel) {
    return panel && panel->activeInHierarchy();
}

// The length of the "levels" list of the first LevelManager among `objects` and their children.
int CountLevels(const Json& objects) {
    if (!objects.is_array())
        return 0;
    for (const Json& object : objects) {
        if (!object.is_object())
            continue;
        for (const Json& component : object.value("components", Json::array()))
            if (component.is_object() && component.value("type", "") == "LevelManager" &&
                component.contains("levels"))
                return static_cast<int>(component["levels"].size());
        if (const int found = CountLevels(object.value("children", Json::array())))
            return found;
    }
    return 0;
}

// A level played for its result meets no ads: nobody is there to watch or close one. Before the
// level opens, so that no ad starts loading with it and is ready when the fighter first falls.
void MeetNoAds(Engine& engine) {
    if (auto* services = engine.GetSystem<Services>())
        services->SetDeterministic(true);
}

}  // namespace

std::string AutoplayResult::Line() const {
    std::string line = "level " + std::to_string(level) + ": " + (won ? "won" : "lost") + ", " +
                       std::to_string(timeLeft) + " s left, " + std::to_string(coins) + " coins";
    if (timedOut)
        line += " (stopped at the run's time limit)";
    return line;
}

int AutoplayRun::LevelCount(Engine& engine) {
    const std::string path = "scenes/" + std::string(Helper::Scenes::Levels) + ".scene.json";
    try {
        return CountLevels(engine.content().Document(path).value("objects", Json::array()));
    } catch (const std::exception&) {
        return 0;
    }
}

Status AutoplayRun::Prepare(Engine& engine, int level) {
    MeetNoAds(engine);
    PreferenceStore& prefs = engine.prefs();
    prefs.SetInt(Helper::PrefKeys::Level, level);
    // Button i (0-based) opens level i + 1; every level up to this one is open to a player who got here.
    for (int button = 0; button < level; ++button) prefs.SetInt(Helper::PrefKeys::LevelUnlockKey(button), 1);
    return engine.scenes().LoadSceneNow(Helper::Scenes::Levels);
}

AutoplayResult AutoplayRun::Play(Engine& engine, int level) {
    MeetNoAds(engine);
    Autoplay& autoplay = Autoplay::Attach(engine);
    autoplay.SetEnabled(true);
    AutoplayResult result;
    result.level = level;
    const double start = engine.clock().time();
    const double realStart = engine.clock().realTime();
    bool decided = false;
    double decidedAt = 0;
    int pressesAtOutcome = 0;
    int framesAfterPress = 0;
    // A run paused for good (time scale 0) still ends: real time is capped too.
    const auto limit = [&] {
        const double levelTime = LevelData::Instance ? LevelData::Instance->GetLevelTime() : 0;
        return levelTime + kExtraGameSeconds;
    };
    while (!engine.quitRequested()) {
        engine.Frame(kFrameSeconds);
        const GameManager* match = GameManager::Instance;
        if (!decided) {
            const bool won = match && Shown(match->levelCompletePanel);
            const bool lost = match && Shown(match->levelFailedPanel);
            const bool overTime = engine.clock().time() - start > limit() ||
                                  engine.clock().realTime() - realStart > 4 * limit();
            if (won || lost || overTime) {
                decided = true;
                result.won = won;
                result.timedOut = !won && !lost;
                result.timeLeft = match ? match->remainingTime() : 0;
                result.coins = engine.prefs().GetInt(Helper::PrefKeys::Cash);
                decidedAt = engine.clock().realTime();
                pressesAtOutcome = autoplay.counters().buttonPresses;
                if (result.timedOut)
                    break;
            }
            continue;
        }
        // A press goes down and up in the two frames after the player decides on it.
        if (autoplay.counters().buttonPresses > pressesAtOutcome && ++framesAfterPress > 2)
            break;
        if (engine.clock().realTime() - decidedAt > kAfterOutcomeSeconds)
            break;
    }
    result.counters = autoplay.counters();
    autoplay.SetEnabled(false);
    return result;
}

}  // namespace ff

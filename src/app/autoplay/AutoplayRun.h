#pragma once
// One level played by the autoplay player without a window, as fast as the machine goes, to a
// one-line result: "level 3: won, 47 s left, 812 coins". Frames are 1/60 s, as in the driver.
#include <string>

#include "app/autoplay/AutoplayBrain.h"
#include "platform/log/Result.h"

namespace ff {

class Engine;

struct AutoplayResult {
    int level = 0;
    bool won = false;
    // The level clock's remaining seconds when the match ended.
    int timeLeft = 0;
    // The stored coin balance after the match.
    int coins = 0;
    // The run's own game-time limit ended it before the match did.
    bool timedOut = false;
    AutoplayCounters counters;

    std::string Line() const;
};

class AutoplayRun {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Game seconds allowed past the level's own time limit before the run is called lost.
    static constexpr double kExtraGameSeconds = 30;
    // Real seconds allowed after the outcome for the player to press through the result panel.
    static constexpr double kAfterOutcomeSeconds = 8;

    // How many levels the level scene holds (its level manager's list); 0 when it cannot tell.
    static int LevelCount(Engine& engine);
    // Stores `level` as the chosen level with the unlocks it needs, and opens the level scene.
    // Fails with why not, if it could not.
    static Status Prepare(Engine& engine, int level);
    // Plays the open level with the engine's autoplay player until it is won or lost (or the
    // run's limit passes), then lets the player press through the result panel.
    static AutoplayResult Play(Engine& engine, int level);
};

}  // namespace ff

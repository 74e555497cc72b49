#pragma once
// What the autoplay player sees in one frame: a plain copy of the game state its decisions rest
// on, read from the game by SituationReader so that the decisions can be tried on made-up cases.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Math.h"

namespace ff {

struct EnemyView {
    Vec3 position{0};
    int health = 100;
    // Winding up or throwing a blow: what a player sees coming and steps away from.
    bool attacking = false;
    // Caught the last blow in its guard: the sparks and the block pose a player sees.
    bool blocking = false;
    // Tells this enemy from the others from frame to frame (0: not known).
    std::uint64_t id = 0;
};

// A button the player would press now, where it is on the screen.
struct ButtonView {
    enum class Purpose {
        CloseAd,
        StartLevel,
        NextAfterWin,
        RetryAfterLoss,
        Revive,
        CloseChest,
        Later,
        ClaimDailyReward,
        Play,
        ChooseLevel
    };
    Purpose purpose = Purpose::StartLevel;
    Vec2 screenPoint{0};
};

struct Situation {
    // Game seconds (scaled) and real seconds since the start.
    double time = 0;
    double realTime = 0;

    // The match flags: the level clock runs, the enemies fight, a finisher plays.
    bool isGame = false;
    bool isGameStarted = false;
    bool isActionCameraActive = false;
    // The heads-up display is up: the match is being played (not briefing, paused by a panel or over).
    bool playing = false;

    bool hasPlayer = false;
    Vec3 playerPosition{0};
    Vec3 playerForward{0, 0, 1};
    int playerHealth = 100;
    float stamina = 1;            // current over maximum, 0..1
    bool playerReacting = false;  // staggered by a blow, or down
    bool playerSwinging = false;  // in the middle of a blow of its own
    bool weaponInReach = false;   // a weapon on the ground is close enough to pick up

    // The live enemies of the current group, and the level's count of them.
    std::vector<EnemyView> enemies;
    int enemyCount = 0;

    std::optional<Vec3> guidancePoint;
    bool powerShotOffered = false;

    // The main camera's forward; the move axes are relative to it.
    Vec3 cameraForward{0, 0, 1};
    // Where the camera is: the knife flies along the line from the camera through the player.
    Vec3 cameraPosition{0, 3, -6};

    std::optional<ButtonView> button;
};

}  // namespace ff

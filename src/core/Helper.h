#pragma once
// The game's fixed identifiers: preference keys, scene names, object tags and anchor names.
// Every reader and writer of these names goes through here, so a key is spelled once.
#include <string>
#include <string_view>

namespace ff {

struct Helper {
    struct PrefKeys {
        static constexpr std::string_view Cash = "cash";
        // Prefix of the family "unlock" + character index; 1 means owned.
        static constexpr std::string_view UnlockCharacter = "unlock";
        static constexpr std::string_view SelectedCharacter = "selectedCharacter";
        // The plain key is the last chosen level (1-based); as a prefix, "level" + button
        // index (0-based) is that button's unlock flag. The two never collide: the family
        // always carries digits.
        static constexpr std::string_view Level = "level";
        static constexpr std::string_view Music = "music";
        static constexpr std::string_view Sound = "sound";
        // The display's choices from the Settings screen or F11: 1 on, 0 off.
        static constexpr std::string_view FullScreen = "fullscreen";
        static constexpr std::string_view VSync = "vsync";
        static constexpr std::string_view DailyRewardClamDate = "dailyReward";
        static constexpr std::string_view DailyRewardIndex = "dailyRewardIndex";
        static constexpr std::string_view CollectedKey = "collectedkeys";
        static constexpr std::string_view AvailableSpin = "availableSpin";
        static constexpr std::string_view SpinAdWaitTime = "spinAdWaitTime";
        // Prefix of the family "stars" + level number (1-based): the best stars won there, 1..3.
        static constexpr std::string_view LevelStars = "stars";

        // A family key: the prefix followed by the index in plain decimal digits.
        static std::string Indexed(std::string_view prefix, int index);
        static std::string UnlockKey(int characterIndex) { return Indexed(UnlockCharacter, characterIndex); }
        static std::string LevelUnlockKey(int buttonIndex) { return Indexed(Level, buttonIndex); }
        static std::string LevelStarsKey(int level) { return Indexed(LevelStars, level); }
    };

    struct Scenes {
        static constexpr std::string_view MainMenu = "1_MainMenu";
        static constexpr std::string_view CharacterSelection = "2_CharacterSelection";
        static constexpr std::string_view LevelSelection = "3_LevelSelection";
        static constexpr std::string_view Loading = "4_Loading";
        static constexpr std::string_view Levels = "5_Levels";
    };

    struct Tags {
        static constexpr std::string_view Player = "Player";
        static constexpr std::string_view Enemy = "Enemy";
        static constexpr std::string_view DeadEnemy = "dead";
    };

    struct Names {
        static constexpr std::string_view PowerPunchEnemyPosition = "PowerPunchEnemyPosition";
        static constexpr std::string_view PowerPunchLookAt = "PowerPunchLookAt";
        static constexpr std::string_view PunchLastAttackLookAt = "PunchLastAttackLookAt";
    };
};

}  // namespace ff

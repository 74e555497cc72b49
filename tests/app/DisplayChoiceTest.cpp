// The player's full-screen and vsync choices across runs: each run opens the store from its file,
// takes the stored choice over the window's defaults, and keeps what the window reports.
#include <gtest/gtest.h>

#include <ostream>

#include "app/DisplayChoice.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace ff {

void PrintTo(const DisplayState& d, std::ostream* os) {
    *os << "{fullscreen " << d.fullscreen << ", vsync " << d.vsync << "}";
}

namespace {

constexpr DisplayState kDefaults{false, true};

class DisplayChoiceTest : public test::PrefsDirTest {
protected:
    // One run of the game: the window opens as asked, the player changes it to `chosen`, the run ends.
    DisplayState Run(DisplayState chosen) {
        auto prefs = OpenStore();
        const DisplayState opened = DisplayChoice::Stored(*prefs, kDefaults);
        DisplayChoice choice(opened);
        choice.Keep(*prefs, chosen);
        EXPECT_TRUE(prefs->Commit());
        return opened;
    }
    DisplayState NextStart() { return DisplayChoice::Stored(*OpenStore(), kDefaults); }
};

TEST_F(DisplayChoiceTest, NothingStoredOpensWithTheWindowsDefaults) {
    EXPECT_EQ(NextStart(), kDefaults);
}

TEST_F(DisplayChoiceTest, EachChoiceOpensTheNextRunAsLeft) {
    Run({true, true});
    EXPECT_EQ(NextStart(), (DisplayState{true, true})) << "full screen is kept";
    Run({true, false});
    EXPECT_EQ(NextStart(), (DisplayState{true, false})) << "vsync off is kept, full screen with it";
    Run({false, false});
    EXPECT_EQ(NextStart(), (DisplayState{false, false})) << "back to a window";
}

TEST_F(DisplayChoiceTest, ARunThatChangesNothingStoresNothing) {
    Run(kDefaults);
    auto prefs = OpenStore();
    EXPECT_FALSE(prefs->HasKey("fullscreen"));
    EXPECT_FALSE(prefs->HasKey("vsync"));
}

TEST_F(DisplayChoiceTest, AWindowThatRefusesVsyncLeavesThePlayersChoiceStored) {
    Run({false, false});
    Run({false, true});
    {
        auto prefs = OpenStore();
        // This machine's driver will not wait for the refresh: the window opens without it.
        DisplayChoice choice({false, false});
        choice.Keep(*prefs, {false, false});
        ASSERT_TRUE(prefs->Commit());
    }
    EXPECT_EQ(NextStart(), (DisplayState{false, true}));
}

}  // namespace
}  // namespace ff

// The ads and the coin store as a player meets them in the shipped scenes, steered through the
// automation driver: the revive and the chest refill served by either network, the paced
// interstitials, the app-open ad on a return to the window, and a test purchase.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ExternalLink.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

// Boots a whole engine for each test and steers it only by text commands to the driver, then
// checks the ad status, scene objects and stored values that come back. StartLevel must run before
// Fall, because it looks up the player path that Fall sends damage to. Ad fills and preferences
// are set before the scene that uses them loads. ReviveFlow and StoredKeys reuse this fixture with
// parameters, while the plain tests cover pacing, the chest refill, the app-open ad, purchases,
// the banner and command errors.
class AdFlowTest : public ::testing::Test, public testing::DriverCalls {
public:
    // The base is handed driver before that member is constructed, so no command may run until the
    // constructor body. The comma expression adds the engine systems first and then yields engine,
    // so the driver is built on an engine that already has them.
    AdFlowTest() : DriverCalls(driver), driver((AddEngineSystems(engine), engine)) {
        // These two scenes are replaced by empty ones, so a flow that moves to them loads nothing.
        for (const char* name : {"4_Loading", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        ExternalLink::SetOpener([](const std::string&) { return true; });
        Ok("app resume");
    }
    ~AdFlowTest() override { ExternalLink::SetOpener(nullptr); }

    // The level scene on level 1 with its clock running; the first loads have been answered.
    void StartLevel() {
        Ok("prefs set level int 1");
        Ok("scene 5_Levels");
        Ok("wait 1");
        Ok("click /Canvas/Intro/StartButton");
        Ok("step");
        // The path is read from the running game rather than hard-coded, and it is empty until
        // this line has run.
        player = Get("@GameManager", "player")["path"].get<std::string>();
    }
    void Fall() {
        Ok("call " + player + ":PlayerHealth ApplyDamage 100");
        Ok("step");
    }
    Json Ads() { return Ok("ads status"); }

    // Must stay declared above driver: members are built in this order and destroyed in reverse,
    // so the engine exists for the driver's whole life.
    Engine engine;
    Driver driver;
    std::string player;
};

// Which network serves the revive, and how its ad ends.
struct ReviveCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Each entry is the tail of an "ads fill" command: the network, then the ad to fill.
    std::vector<const char*> fill;
    // The argument of "ads finish": earned or skipped.
    const char* end;
    bool revived;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface because AdFlowTest already derives from Test; TestWithParam would bring
// in a second Test base.
class ReviveFlow : public AdFlowTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveFlow, AFallOffersTheReviveAndOnlyAnAdWatchedToTheEndRevives) {
    // Filled before the level starts, so the first ad loads already find them.
    for (const char* fill : GetParam().fill) Ok(std::string("ads fill ") + fill);
    StartLevel();
    Fall();
    ASSERT_TRUE(Active("/Canvas/Revive")) << "a rewarded ad is ready, so the revive is offered";
    Ok("click /Canvas/Revive/WatchButton");
    ASSERT_TRUE(Ads()["showing"].get<bool>());
    EXPECT_EQ(Get("@GameManager", "isGame"), false) << "the match waits under the ad";
    Ok(std::string("ads finish ") + GetParam().end);
    Ok("step 2");
    // Exactly one outcome may hold: either the failed panel is up, or the match is running again.
    EXPECT_EQ(Active("/Canvas/Failed"), !GetParam().revived);
    EXPECT_EQ(Get("@GameManager", "isGame"), GetParam().revived);
    EXPECT_FALSE(Ads()["paused"].get<bool>());
}

// Each case fills a single ad, so the secondary network and the rewarded interstitial must each be
// enough alone to get the revive offered.
INSTANTIATE_TEST_SUITE_P(
    AdFlow, ReviveFlow,
    ::testing::Values(ReviveCase{"primaryWatched", {"primary rewarded"}, "earned", true},
                      ReviveCase{"primaryClosedEarly", {"primary rewarded"}, "skipped", false},
                      ReviveCase{"secondaryWatched", {"secondary Rewarded_Android"}, "earned", true},
                      ReviveCase{"secondaryClosedEarly", {"secondary Rewarded_Android"}, "skipped", false},
                      ReviveCase{
                          "rewardedInterstitialWatched", {"primary rewarded-interstitial"}, "earned", true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdFlowTest, WithNothingFilledAFallFailsTheLevelAtOnce) {
    StartLevel();
    Fall();
    EXPECT_FALSE(Active("/Canvas/Revive"));
    EXPECT_TRUE(Active("/Canvas/Failed"));
}

// Both ads are filled once. The first pause shows the primary's, the second comes about 5 s later
// and shows none, and the third comes 5 + 10 = 15 s after the first. It is only 10 s after the
// second, so a refused request must not restart the interval.
TEST_F(AdFlowTest, InterstitialsAreAttemptedAtMostOnceInFifteenSecondsThePrimaryFirst) {
    Ok("ads fill primary interstitial");
    Ok("ads fill secondary Interstitial_Android");
    StartLevel();
    Ok("click /Canvas/GamePlay/PauseButton");
    EXPECT_EQ(Ads()["primaryShowing"], "interstitial");
    Ok("wait 5");
    Ok("ads close");
    Ok("step");
    Ok("click /Canvas/Pause/ResumeButton");
    Ok("click /Canvas/GamePlay/PauseButton");
    EXPECT_FALSE(Ads()["showing"].get<bool>()) << "within 15 real seconds of the last attempt";
    Ok("click /Canvas/Pause/ResumeButton");
    Ok("wait 10");
    Ok("click /Canvas/GamePlay/PauseButton");
    EXPECT_EQ(Ads()["secondaryShowing"], "Interstitial_Android") << "the primary's replacement did not fill";
}

// Two stored keys plus one make three, which opens the panel; three chests spend them all, and the
// earned ad restores three.
TEST_F(AdFlowTest, TheChestRefillIsGrantedOncePerLevelScene) {
    Ok("ads fill-all on");
    Ok("prefs set collectedkeys int 2");
    StartLevel();
    Ok("call @Chest AddKey");
    ASSERT_TRUE(Active("/Canvas/ChestPanel"));
    for (int chest : {1, 2, 3}) Ok("click /Canvas/ChestPanel/Chests/Chest" + std::to_string(chest));
    EXPECT_EQ(StoredInt("collectedkeys"), 0);
    ASSERT_TRUE(Active("/Canvas/ChestPanel/AdButton"));
    Ok("click /Canvas/ChestPanel/AdButton");
    EXPECT_EQ(Ads()["primaryShowing"], "rewarded-interstitial");
    Ok("ads finish earned");
    Ok("step 2");
    EXPECT_EQ(StoredInt("collectedkeys"), 3);
    EXPECT_FALSE(Active("/Canvas/ChestPanel/AdButton"));
    // Read after the refill, so the increase below can come only from the second round of chests.
    const int cash = StoredInt("cash");
    for (int chest : {1, 2, 3}) Ok("click /Canvas/ChestPanel/Chests/Chest" + std::to_string(chest));
    EXPECT_GT(StoredInt("cash"), cash) << "opened chests take keys again and pay";
    EXPECT_FALSE(Active("/Canvas/ChestPanel/AdButton")) << "no second refill in this level scene";
    Ok("wait 1.5");
    EXPECT_FALSE(Active("/Canvas/ChestPanel")) << "the spent panel closed itself";
}

// A stored key count that no play could have left, and the key icons the level then shows.
struct StoredKeysCase {
    int stored;
    int shown;
};
void PrintTo(const StoredKeysCase& c, std::ostream* os) {
    *os << c.stored << " stored";
}

// Parameterized in the same way as ReviveFlow.
class StoredKeys : public AdFlowTest, public ::testing::WithParamInterface<StoredKeysCase> {};

// The icons and GetKeys must agree on the clamped count: 7 gives 3 and -2 gives 0. The largest int
// is included because adding to it before clamping would overflow.
TEST_P(StoredKeys, AStoredKeyCountOutsideZeroToThreeIsClampedBeforeItShowsKeys) {
    Ok("prefs set collectedkeys int " + std::to_string(GetParam().stored));
    StartLevel();
    int shown = 0;
    for (int key : {1, 2, 3}) shown += ActiveSelf("/Canvas/GamePlay/Keys/Key" + std::to_string(key)) ? 1 : 0;
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(Get("@Chest", "GetKeys"), GetParam().shown);
}

// Named by index because a test name cannot contain the minus sign of -2; that case is stored1.
INSTANTIATE_TEST_SUITE_P(AdFlow, StoredKeys,
                         ::testing::Values(StoredKeysCase{7, 3}, StoredKeysCase{-2, 0},
                                           StoredKeysCase{2147483647, 3}),
                         [](const auto& param) { return "stored" + std::to_string(param.index); });

// The count goes 2, 3, 2 and back to 3, so the third icon, hidden by the spent key, has to be
// switched on again when the panel reopens.
TEST_F(AdFlowTest, AChestPanelOpenedAgainShowsEveryKeyHeld) {
    Ok("prefs set collectedkeys int 2");
    StartLevel();
    Ok("call @Chest AddKey");
    Ok("click /Canvas/ChestPanel/Chests/Chest1");
    EXPECT_FALSE(ActiveSelf("/Canvas/ChestPanel/Keys/Key3")) << "the key just spent";
    Ok("click /Canvas/ChestPanel/CloseButton");
    Ok("wait 0.5");
    Ok("call @Chest AddKey");
    EXPECT_EQ(StoredInt("collectedkeys"), 3);
    for (int key : {1, 2, 3}) EXPECT_TRUE(Active("/Canvas/ChestPanel/Keys/Key" + std::to_string(key))) << key;
}

// With fill-all on, a missing ad here is not down to an empty network. The second return comes
// about 1 s after the first attempt; the further 15 s wait clears the interval before the
// interstitial is requested.
TEST_F(AdFlowTest, AnAppOpenAdComesOnAReturnButNeverAfterTheGamesOwnAd) {
    Ok("ads fill-all on");
    Ok("scene 1_MainMenu");
    Ok("wait 1");
    Ok("app pause");
    Ok("app resume");
    EXPECT_EQ(Ads()["primaryShowing"], "app-open");
    Ok("ads finish earned");
    Ok("wait 1");
    Ok("app pause");
    Ok("app resume");
    EXPECT_FALSE(Ads()["showing"].get<bool>()) << "within 15 s of the last attempt";
    Ok("wait 15");
    Ok("call @AdManager ShowInterstitialAd");
    ASSERT_EQ(Ads()["primaryShowing"], "interstitial");
    Ok("wait 5");
    Ok("ads close");
    EXPECT_FALSE(Ads()["showing"].get<bool>()) << "the return from our own ad brings no app-open ad";
}

TEST_F(AdFlowTest, ATestPurchaseOfTheFifteenThousandPackShowsOnBothLabels) {
    Ok("prefs set cash int 250");
    Ok("scene 1_MainMenu");
    Ok("wait 1");
    EXPECT_TRUE(Ok("purchase status")["initialized"].get<bool>());
    Ok("click /Canvas/StoreButton");
    Ok("click /Canvas/StorePanel/Window/Shelf/Pack15000");
    // The purchase confirmation is reported through the ad status and drawn on the ad overlay.
    ASSERT_TRUE(Ads()["confirming"].get<bool>());
    EXPECT_EQ(Label("/AdOverlay/Screen/Card/Countdown"), "This is a test purchase: no payment is taken.");
    Ok("purchase confirm");
    Ok("wait 1");
    // 250 + 15000 = 15250, credited once to the stored cash; both labels must follow it.
    EXPECT_EQ(StoredInt("cash"), 15250);
    EXPECT_EQ(Get("@MenuManger", "coinTxt.text"), "15250");
    EXPECT_EQ(Get("@MenuManger", "storePanelCoinTxt.text"), "15250");
}

TEST_F(AdFlowTest, AnUnknownProductCreditsNothingAndStaysPending) {
    Ok("prefs set cash int 250");
    Ok("scene 1_MainMenu");
    Ok("wait 1");
    // Completes the purchase by id, without the store panel.
    Ok("purchase complete buy_99999_coins");
    Ok("wait 1");
    EXPECT_EQ(StoredInt("cash"), 250);
    // Compares the whole list, so the unknown id must be there exactly once and alone.
    EXPECT_EQ(Ok("purchase status")["pending"], Json::array({"buy_99999_coins"}));
}

TEST_F(AdFlowTest, TheBannerShowsOverTheMainMenu) {
    Ok("ads fill primary banner");
    Ok("scene 1_MainMenu");
    Ok("wait 1");
    EXPECT_TRUE(Ads()["banner"].get<bool>());
}

// Each fill command has one wrong word, so the message has to name the part at fault. The finish
// and confirm commands are well formed but come with no ad or purchase open.
TEST_F(AdFlowTest, BadAdCommandsAreClearErrors) {
    EXPECT_NE(Error("ads fill primary video").find("unknown ad format"), std::string::npos);
    EXPECT_NE(Error("ads fill tertiary rewarded").find("primary or secondary"), std::string::npos);
    EXPECT_NE(Error("ads finish earned").find("no ad is on screen"), std::string::npos);
    EXPECT_NE(Error("purchase confirm").find("no purchase"), std::string::npos);
    EXPECT_NE(Error("purchase fail buy_5000_coins Bored").find("unknown purchase failure reason"),
              std::string::npos);
    EXPECT_NE(Error("app sleep").find("usage"), std::string::npos);
}

}  // namespace
}  // namespace ff

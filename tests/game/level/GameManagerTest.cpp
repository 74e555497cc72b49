/*
 * Plays matches on a real engine with a small level scene and checks the match's panels, clock,
 * coins, stars and the hand-over between enemy groups. A test writes its preferences first and
 * then calls Open, because the stored level, cash and fighter take effect while the scene opens.
 * From there it presses panel buttons by calling the match's handlers with number codes, and time
 * passes by running engine frames, counted as sixty to the second. Results are read back from
 * scene objects by path, from the preferences and from Loading::Scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "ads/AdManager.h"
#include "ads/SecondaryAdNetwork.h"
#include "combat/PlayerHealth.h"
#include "effects/NumberEffect.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "menus/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ExternalLink.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// A secondary network whose rewarded video is ready or not, as a test needs.
struct ReadyVideo : SecondaryAdNetwork {
    // Off by default, so a fighter who falls fails the level at once; when a test sets it, the
    // revive panel is offered instead.
    bool ready = false;
    bool IsLoadedRewardedVideo() const override { return ready; }
    void ShowVideoAd() override {}
    void ShowRewardedVideoAd() override {}
};

// The reduced level scene of tests/data/match, opened on level 1.
class MatchTest : public ::testing::Test {
protected:
    MatchTest() : engine(Engine::Options{FISTFALL_TEST_DATA "/match", 1}) {}
    void SetUp() override {
        SecondaryAdNetwork::SetCurrent(&video);
        // Empty scenes are enough for these names: the tests look at which scene is active or
        // asked for, not at what it holds.
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        // Stored ahead of Open, so a test can still put another number here before the scene reads
        // it.
        engine.prefs().SetInt("level", 1);
    }
    // The current network points at a member of this fixture, so it is cleared before the fixture
    // is destroyed.
    void TearDown() override { SecondaryAdNetwork::SetCurrent(nullptr); }
    // Tests that loop over cases call this again for each one. Loading 5_Levels anew gives a fresh
    // match, so `match` has to be taken from Instance after the load, while the preferences carry
    // over from one Open to the next.
    void Open() {
        Status loaded = engine.scenes().LoadSceneNow("5_Levels");
        ASSERT_TRUE(loaded) << loaded.error();
        engine.Frame();
        engine.Frame();  // the spawned fighter starts
        match = GameManager::Instance;
        ASSERT_NE(match, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Sixty frames stand for one second, and the half rounds to the nearest frame: 0.65 gives 39
    // frames, 10.05 gives 603. Without it a product just under a whole number would lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Starts the level from the briefing and runs its clock until `left` seconds remain.
    void PlayUntilLeft(int left) {
        // With a limit of 90 and `left` at 37, the first frame leaves 89 and the next 90 - 1 - 37
        // = 52 seconds bring it to 37. The clock label then still reads one more than
        // remainingTime, since a tick shows the value before it counts down.
        match->IntroductionPanel(1);
        engine.Frame();  // the first tick shows the limit and counts one second off
        Seconds(LevelData::Instance->time - 1 - left);
        ASSERT_EQ(match->remainingTime(), left);
    }
    SceneObject* Object(const std::string& path) { return engine.scenes().FindObject(path); }
    // Asks about the whole chain of parents, so a child of a hidden panel counts as inactive.
    // Where the object's own switch matters, the tests read activeSelf instead.
    bool Active(const std::string& path) { return Object(path)->activeInHierarchy(); }
    std::string Label(const std::string& path) { return Object(path)->GetComponent<Text>()->text; }

    Engine engine;
    ReadyVideo video;
    GameManager* match = nullptr;
};

TEST_F(MatchTest, OpeningShowsTheBriefingOfTheStoredLevelAndSpawnsTheFighter) {
    engine.prefs().SetInt("cash", 1234);
    Open();
    EXPECT_TRUE(Active("/Level1"));
    EXPECT_FALSE(Active("/Level2"));
    EXPECT_EQ(Label("/Canvas/Intro/Title"), "Back Alley");
    EXPECT_TRUE(Active("/Canvas/Intro/Description"));
    EXPECT_EQ(Label("/Canvas/GamePlay/Coins"), "1234");
    EXPECT_TRUE(Active("/Canvas/BlackOut"));
    ASSERT_TRUE(match->player);
    EXPECT_EQ(match->player->name(), "FighterA");
    // One distance near zero compares three coordinates at once and leaves room for float
    // rounding.
    EXPECT_NEAR(glm::distance(match->player->transform().position(), Vec3(3, 0, -2)), 0, 1e-5f);
    EXPECT_FALSE(match->isGame);
    EXPECT_FALSE(match->isGameStarted);
}

TEST_F(MatchTest, TheStoredFighterIsSpawnedAndAnInvalidIndexFallsBackToTheFirst) {
    struct Case {
        int stored;
        const char* fighter;
    };
    // Index 1 is the second fighter; 2 and -1 lie beyond either end of the choice, and both give
    // FighterA.
    for (const Case c : {Case{1, "FighterB"}, Case{2, "FighterA"}, Case{-1, "FighterA"}}) {
        engine.prefs().SetInt("selectedCharacter", c.stored);
        Open();
        EXPECT_EQ(match->player->name(), c.fighter) << c.stored;
    }
}

// A tick shows the seconds left and then takes one off. Tick 1 shows 90 as 01:30, tick 89 shows 2,
// and tick 90 shows 1 and fails the level, so a normal time-out stops at 00:01 and does not get to
// 00:00.
TEST_F(MatchTest, ANinetySecondLevelShowsOneThirtyAndFailsOnTheTickThatShowsOne) {
    Open();
    match->IntroductionPanel(1);
    EXPECT_TRUE(match->isGame);
    EXPECT_FALSE(match->isGameStarted);
    EXPECT_TRUE(Active("/Arrow"));
    EXPECT_TRUE(Active("/Canvas/GamePlay"));
    EXPECT_FALSE(Active("/Canvas/Intro"));
    engine.Frame();
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "01:30");
    Seconds(88);
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "00:02");
    EXPECT_FALSE(Active("/Canvas/Failed"));
    Seconds(1);
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "00:01");
    EXPECT_TRUE(Active("/Canvas/Failed"));
    EXPECT_FALSE(Active("/Canvas/GamePlay"));
    Seconds(5);
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "00:01") << "the clock stops with the time-out";
}

TEST_F(MatchTest, OtherIntroductionCodesDoNothing) {
    Open();
    match->IntroductionPanel(2);
    match->IntroductionPanel(0);
    EXPECT_TRUE(Active("/Canvas/Intro"));
    EXPECT_FALSE(match->isGame);
}

TEST_F(MatchTest, PausingFreezesTheClockAndResumingGoesOnFromThere) {
    Open();
    match->IntroductionPanel(1);
    // 603 frames end shortly after a tick, so the pause falls inside a second. The full second run
    // after resuming then holds a tick, whatever part of the old one was kept.
    Seconds(10.05);
    const std::string frozen = Label("/Canvas/GamePlay/Clock");
    match->GamePlayPanel(1);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_TRUE(Active("/Canvas/Pause"));
    // The 1200 frames still run during the pause, but at time scale 0 they add no game time.
    Seconds(20);
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), frozen);
    match->PausePanel(2);
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(Active("/Canvas/Pause"));
    EXPECT_TRUE(match->isGame);
    Seconds(1);
    EXPECT_NE(Label("/Canvas/GamePlay/Clock"), frozen);
}

TEST_F(MatchTest, AFinisherHoldsTheTimeOutOffAndTheClockNeverShowsANegativeTime) {
    Open();
    match->IntroductionPanel(1);
    // While this flag is set, running out of time does not open the failed panel. The 95 seconds
    // overrun the limit of 90, the label stays at zero, and the level can still be won for its
    // score of 500 alone.
    match->isActionCameraActive = true;
    Seconds(95);
    EXPECT_FALSE(Active("/Canvas/Failed"));
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "00:00");
    match->LevelComplete();
    EXPECT_TRUE(Active("/Canvas/Complete"));
    EXPECT_EQ(engine.prefs().GetInt("cash"), 500) << "a negative remainder is no bonus";
}

struct StarCase {
    int secondsLeft;
    int stars;
};

// GoogleTest finds this overload through the namespace of StarCase and prints the parameter with
// it, in place of the raw bytes of the struct.
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.secondsLeft << " seconds left";
}

class StarTest : public MatchTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTest, StarsAreRevealedInRealTimeByTheSecondsLeft) {
    Open();
    PlayUntilLeft(GetParam().secondsLeft);
    match->LevelComplete();
    engine.clock().SetTimeScale(0);  // the reveal runs in real time
    // After 39 frames the first star is still hidden; 90 more, 2.15 seconds in all, are enough for
    // three.
    Seconds(0.65);
    EXPECT_FALSE(Active("/Canvas/Complete/Star1"));
    Seconds(1.5);
    // A shown star adds 1 and a hidden one 0, so the sum is the number of stars.
    const int shown = Active("/Canvas/Complete/Star1") + Active("/Canvas/Complete/Star2") +
                      Active("/Canvas/Complete/Star3");
    EXPECT_EQ(shown, GetParam().stars);
}

// The values sit on both sides of the limits: more than 40 seconds left earn three stars, more
// than 20 earn two, and a slower win still earns one.
INSTANTIATE_TEST_SUITE_P(Thresholds, StarTest,
                         ::testing::Values(StarCase{41, 3}, StarCase{40, 2}, StarCase{21, 2}, StarCase{20, 1},
                                           StarCase{5, 1}));

// The best stars of the level played are kept under "stars" + its number: a better win raises them,
// a worse one never lowers them, and another level's are left alone.
struct BestStarsCase {
    const char* name;
    int storedBefore;
    int secondsLeft;
    int storedAfter;
};
void PrintTo(const BestStarsCase& c, std::ostream* out) {
    *out << c.name;
}

class BestStarsTest : public MatchTest, public ::testing::WithParamInterface<BestStarsCase> {};

TEST_P(BestStarsTest, KeepsTheMostStarsEverWonInTheLevel) {
    // Zero stands for a level not won before; the key is then left absent instead of being stored
    // as 0.
    if (GetParam().storedBefore > 0)
        engine.prefs().SetInt("stars1", GetParam().storedBefore);
    // Gives the other level a value of its own, so a write to the wrong key would show.
    engine.prefs().SetInt("stars2", 1);
    Open();
    PlayUntilLeft(GetParam().secondsLeft);
    match->LevelComplete();
    EXPECT_EQ(engine.prefs().GetInt("stars1"), GetParam().storedAfter);
    EXPECT_EQ(engine.prefs().GetInt("stars2"), 1);
}

// Thirty seconds left earn two stars, fifty earn three and five earn one, so the third case holds
// a stored 3 against a new 1. The names become part of the test names and must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, BestStarsTest,
                         ::testing::Values(BestStarsCase{"FirstWinStoresItsStars", 0, 30, 2},
                                           BestStarsCase{"ABetterWinRaisesThem", 1, 50, 3},
                                           BestStarsCase{"AWorseWinKeepsTheBest", 3, 5, 3},
                                           BestStarsCase{"ASlowFirstWinStoresOne", 0, 5, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

// With 37 seconds left the win pays 500 for the level and one coin for each second, 537 in all, on
// top of the 100 already stored. The cash is stored at once and does not wait for the labels to
// finish counting.
TEST_F(MatchTest, CompletionPaysScoreAndTimeUnlocksTheNextLevelAndCountsUp) {
    engine.prefs().SetInt("cash", 100);
    engine.prefs().SetInt("level", 1);
    Open();
    PlayUntilLeft(37);
    match->LevelComplete();
    EXPECT_FALSE(match->isGame);
    EXPECT_EQ(engine.prefs().GetInt("cash"), 100 + 537);
    // A separate key from "level": this one marks level 1 as beaten, while "level" holds the
    // number of the level to play.
    EXPECT_EQ(engine.prefs().GetInt("level1"), 1);
    // NumberEffect holds the final value right after the win, and its label runs up to it, which
    // is why the texts are compared three seconds later.
    EXPECT_EQ(Object("/Canvas/Complete/LevelScore")->GetComponent<NumberEffect>()->value, 500);
    EXPECT_EQ(Object("/Canvas/Complete/TimeBonus")->GetComponent<NumberEffect>()->value, 37);
    EXPECT_EQ(Object("/Canvas/Complete/Total")->GetComponent<NumberEffect>()->value, 537);
    Seconds(3);
    EXPECT_EQ(Label("/Canvas/Complete/Total"), "537");
    EXPECT_EQ(Label("/Canvas/Complete/LevelScore"), "500");
}

TEST_F(MatchTest, CoinsSaturateInsteadOfWrappingNegative) {
    // Ten below the largest int leaves no room for the level score of 500, so the sum has to stop
    // at the maximum.
    engine.prefs().SetInt("cash", std::numeric_limits<int>::max() - 10);
    Open();
    match->IntroductionPanel(1);
    match->LevelComplete();
    EXPECT_EQ(engine.prefs().GetInt("cash"), std::numeric_limits<int>::max());
}

TEST_F(MatchTest, PanelButtonsLeaveThroughTheLoadingScreen) {
    using Handler = void (*)(GameManager&, int);
    // Lambdas without captures convert to plain function pointers, so three panels share one
    // table. A code has its meaning per panel: 3 restarts the level from the pause panel but opens
    // the level selection from the complete panel.
    const Handler pause = [](GameManager& g, int code) { g.PausePanel(code); };
    const Handler complete = [](GameManager& g, int code) { g.LevelCompletePanel(code); };
    const Handler failed = [](GameManager& g, int code) { g.LevelFailedPanel(code); };
    struct Case {
        Handler handler;
        int code;
        const char* target;
    };
    const Case cases[] = {
        {pause, 1, "1_MainMenu"},          {pause, 3, "5_Levels"},
        {complete, 1, "1_MainMenu"},       {complete, 2, "5_Levels"},
        {complete, 3, "3_LevelSelection"}, {failed, 1, "1_MainMenu"},
        {failed, 2, "5_Levels"},
    };
    for (const auto& c : cases) {
        Open();
        // The name survives the reload in Open, so without this the target of the previous case
        // could pass for the result of this one.
        Loading::Scene.clear();
        c.handler(*match, c.code);
        EXPECT_EQ(Loading::Scene, c.target);
        EXPECT_TRUE(Active("/Canvas/BlackIn"));
        Frames(3);
        EXPECT_EQ(engine.scenes().activeSceneName(), "5_Levels") << "held back until the fade ends";
        // Called by hand in place of the end of the fade; one frame later the loading screen is
        // active.
        match->ActivateLoadingScene();
        engine.Frame();
        EXPECT_EQ(engine.scenes().activeSceneName(), "4_Loading");
    }
}

TEST_F(MatchTest, UnknownPanelCodesChangeNothing) {
    Open();
    match->LevelCompletePanel(9);
    match->LevelFailedPanel(0);
    match->GamePlayPanel(2);
    // Loading::Scene outlives a single test's engine and the panel button test leaves 5_Levels in
    // it, so either value means that nothing was asked for here.
    EXPECT_TRUE(Loading::Scene.empty() || Loading::Scene == "5_Levels");
    EXPECT_FALSE(Active("/Canvas/BlackIn"));
    EXPECT_FALSE(Active("/Canvas/Pause"));
}

TEST_F(MatchTest, RateUsOpensOnlyItsLinkAndReturnsToTheCompletePanel) {
    std::vector<std::string> opened;
    // The opener records the address instead of opening it. It holds a reference to a local of
    // this test, so it is taken out again before the vector goes.
    ExternalLink::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Open();
    Object("/Canvas/RateUs")->SetActive(true);
    match->RateUsPanel(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate"}));
    EXPECT_FALSE(Active("/Canvas/RateUs"));
    EXPECT_TRUE(Active("/Canvas/Complete"));
    ExternalLink::SetOpener(nullptr);
}

TEST_F(MatchTest, AFallWithNoRewardedAdReadyFailsTheLevel) {
    Open();
    match->IntroductionPanel(1);
    auto* health = match->player->GetComponent<PlayerHealth>();
    // A hit of 10 takes more than the 5 left, and with no ad ready the death leads straight to the
    // failed panel.
    health->health = 5;
    health->ApplyDamage(10);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(Active("/Canvas/Failed"));
    EXPECT_FALSE(Active("/Canvas/Revive"));
}

// The fall stops play but decides nothing yet. The ad's outcome arrives as RewardPlayer or
// onSkipAd, and onSkipAd fails the level when rewardType is Player but not when it is Chest. The
// chest skip is tried first, while the level is still undecided.
TEST_F(MatchTest, AFallWithAnAdReadyOffersTheReviveAndTheOutcomeDecides) {
    video.ready = true;
    Open();
    match->IntroductionPanel(1);
    auto* health = match->player->GetComponent<PlayerHealth>();
    health->health = 5;
    health->ApplyDamage(10);
    EXPECT_TRUE(Active("/Canvas/Revive"));
    EXPECT_FALSE(match->isGame);
    EXPECT_FALSE(Active("/Canvas/Failed"));

    match->rewardType = GameManager::RewardType::Chest;
    match->onSkipAd();
    EXPECT_FALSE(Active("/Canvas/Failed")) << "a skipped chest ad is none of the match's business";

    match->rewardType = GameManager::RewardType::Player;
    match->RewardPlayer();
    EXPECT_EQ(health->Health(), 100);
    EXPECT_FALSE(health->isDead);
    EXPECT_TRUE(match->isGame);
    // IntroductionPanel leaves this flag false, so it is the revive that sets it.
    EXPECT_TRUE(match->isGameStarted);
    EXPECT_EQ(Label("/Canvas/GamePlay/PlayerPercent"), "100%");

    // rewardType is still Player from the step above, so this time the skip fails the level.
    health->ApplyDamage(100);
    match->onSkipAd();
    EXPECT_TRUE(Active("/Canvas/Failed"));
}

TEST_F(MatchTest, ThePowerShotIsOfferedOnceWhenHealthFirstReachesFifty) {
    Open();
    auto* health = match->player->GetComponent<PlayerHealth>();
    // 61 - 10 = 51 is above the limit and offers nothing; one more point reaches 50 and switches
    // the button on.
    health->health = 61;
    health->ApplyDamage(10);
    EXPECT_FALSE(Active("/Canvas/GamePlay/PowerShot"));
    health->ApplyDamage(1);
    // The briefing has not been dismissed in this test, so the button's own switch is read, which
    // does not depend on its parents.
    EXPECT_TRUE(Object("/Canvas/GamePlay/PowerShot")->activeSelf());
    // Switched off by hand, so that a second offer would turn it on again and be seen.
    Object("/Canvas/GamePlay/PowerShot")->SetActive(false);
    health->AddHealth(100);
    health->ApplyDamage(60);
    EXPECT_FALSE(Object("/Canvas/GamePlay/PowerShot")->activeSelf()) << "once per level, even after a revive";
}

TEST_F(MatchTest, HandOverActivatesTheNextGroupAndPointThenTurnsToVictory) {
    Open();
    match->IntroductionPanel(1);
    EXPECT_FALSE(match->IsLastEnemy()) << "the arrow is still shown";
    // IsLastEnemy says yes when the arrow is hidden and no enemy is counted. With the arrow gone,
    // adding one enemy and removing it again takes the answer from no to yes.
    Object("/Arrow")->SetActive(false);
    LevelData::Instance->AddEnemy(Object("/Level1/Enemies/Group0"));
    EXPECT_FALSE(match->IsLastEnemy());
    LevelData::Instance->RemoveEnemy(Object("/Level1/Enemies/Group0"));
    ASSERT_TRUE(match->IsLastEnemy());
    match->isGameStarted = true;
    // In play a point is removed once the player reaches it; destroying it here puts the level in
    // that state before the hand-over turns on Point1.
    Destroy(*Object("/Level1/Points/Point0"));
    engine.Frame();
    match->ActivateNextEnemy();
    EXPECT_EQ(match->pass, 1);
    // The hand-over clears the flag set above, and the next fight waits until the player reaches
    // the new point.
    EXPECT_FALSE(match->isGameStarted);
    EXPECT_TRUE(Active("/Arrow"));
    EXPECT_TRUE(Active("/Level1/Points/Point1"));
    EXPECT_TRUE(Active("/Level1/Enemies/Group1"));
    EXPECT_FALSE(match->IsLastEnemy()) << "a second request while the arrow shows is refused";
    Object("/Arrow")->SetActive(false);
    match->ActivateNextEnemy();
    EXPECT_EQ(match->pass, 2);
}

TEST_F(MatchTest, NextStoresTheFollowingLevelAndLoadsItOrShowsThatAllAreBeaten) {
    struct Case {
        int stored;       // "level" when the level was won
        int storedAfter;  // "level" after NEXT
        bool loads;       // NEXT goes through the loading screen (else the all-beaten screen)
    };
    const Case cases[] = {
        {1, 2, true},
        {2, 2, false},  // the last of this scene's two levels
        {99, 2, true},  // a damaged key played level 1, so level 2 is next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine.prefs().SetInt("level", c.stored);
        Open();
        Loading::Scene.clear();
        match->LevelComplete();
        match->LevelCompletePanel(4);
        // The next number follows from the level really played and not from the key: a stored 99
        // becomes 2, not 100.
        EXPECT_EQ(engine.prefs().GetInt("level"), c.storedAfter);
        EXPECT_EQ(Loading::Scene, c.loads ? "5_Levels" : "");
        EXPECT_EQ(Active("/Canvas/BlackIn"), c.loads);
        EXPECT_EQ(Active("/Canvas/AllBeaten"), !c.loads);
        EXPECT_EQ(Active("/Canvas/Complete"), c.loads) << "the all-beaten screen replaces the panel";
    }
}

TEST_F(MatchTest, TheFailedPanelSaysWhetherTheClockRanOutOrTheFighterFell) {
    struct Case {
        const char* how;
        // These steps capture the fixture, which a plain function pointer cannot do. They read
        // `match` when they run and so act on the match opened for their own case.
        std::function<void()> lose;
        const char* reason;
    };
    const Case cases[] = {
        {"time-out", [this] { Seconds(LevelData::Instance->time + 1); }, "TIME UP"},
        {"fall without an ad", [this] { match->player->GetComponent<PlayerHealth>()->ApplyDamage(1000); },
         "KNOCKED OUT"},
        {"revive declined", [this] { match->onSkipAd(); }, "KNOCKED OUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Open();
        match->IntroductionPanel(1);
        engine.Frame();
        // The time-out case runs 91 seconds, past the tick that fails a level of 90. No ad is
        // ready, so the hit of 1000 fails it directly, and onSkipAd counts as a declined revive
        // even without a fall before it.
        c.lose();
        ASSERT_TRUE(Active("/Canvas/Failed"));
        EXPECT_EQ(Label("/Canvas/Failed/Reason"), c.reason);
    }
}

}  // namespace
}  // namespace ff

// The primary network's controller over the stand-in service: start-up, the three full-screen
// types and their rewards, the banner, app-open ads and the pause handler.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "game/ads/AdServicesFixture.h"

namespace ff {
namespace {
using testing::AdServicesTest;

// Which unit identifiers are empty, and the requests initialisation then makes, in order.
struct StartCase {
    const char* name;
    std::function<void(PrimaryAdController&)> configure;
    std::vector<std::string> requests;
};
// GoogleTest picks this up by argument-dependent lookup when it describes a parameter, so a
// failure shows the case name instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimaryStart : public AdServicesTest, public ::testing::WithParamInterface<StartCase> {};

// The hook has to be set before Open, because the scene is built there. Initialisation answers
// after 0.1 s, so 0.2 s is enough for the requests to be logged. Comparing the whole filtered
// list, not single lines, makes a missing, extra or reordered request fail the test.
TEST_P(PrimaryStart, InitialisationRequestsEveryConfiguredTypeInOrder) {
    configure = GetParam().configure;
    Open();
    Seconds(0.2);
    std::vector<std::string> requests;
    for (const std::string& line : log.Take())
        if (line.starts_with("Requesting"))
            requests.push_back(line);
    EXPECT_EQ(requests, GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(
    PrimaryAdController, PrimaryStart,
    ::testing::Values(StartCase{"everyType",
                                [](PrimaryAdController&) {},
                                {"Requesting Banner Ad.", "Requesting Interstitial Ad.",
                                 "Requesting Rewarded Ad.", "Requesting Rewarded Interstitial Ad.",
                                 "Requesting App Open Ad."}},
                      StartCase{"noInterstitial",
                                [](PrimaryAdController& c) { c.interstitialId.clear(); },
                                {"Requesting Banner Ad.", "Requesting Rewarded Ad.",
                                 "Requesting Rewarded Interstitial Ad.", "Requesting App Open Ad."}},
                      StartCase{"onlyRewarded",
                                [](PrimaryAdController& c) {
                                    c.bannerId.clear();
                                    c.interstitialId.clear();
                                    c.rewardedInterstitialId.clear();
                                    c.appOpenId.clear();
                                },
                                {"Requesting Rewarded Ad."}}),
    [](const auto& param) { return std::string(param.param.name); });

// Two latencies run one after the other: initialisation takes 0.1 s, and the interstitial load it
// sets off takes another 0.1 s. The checks fall before the first answer, between the two, and
// after the second.
TEST_F(AdServicesTest, NothingIsRequestedBeforeInitialisationCompletes) {
    Open();
    EXPECT_FALSE(primary->IsInterstitialLoading());
    EXPECT_EQ(services.primary().pendingRequests(), 1u) << "only the initialisation is in flight";
    Seconds(0.1);
    EXPECT_TRUE(primary->IsInterstitialLoading());
    Seconds(0.2);
    EXPECT_FALSE(primary->IsInterstitialLoading());
    EXPECT_TRUE(primary->IsLoadedInterstitialAd());
}

// The flag is set through the hook, before the controller starts, and the unit fields are then
// read back from the controller itself. They must hold the fixture's "test/0" to "test/4" in the
// order banner, interstitial, rewarded, rewarded interstitial, app-open, in place of the
// "unit/..." values that Build wrote.
TEST_F(AdServicesTest, TheTestFlagUsesTheNetworksTestUnitsButKeepsTheAppId) {
    configure = [](PrimaryAdController& c) { c.test = true; };
    Open();
    EXPECT_EQ(primary->bannerId, "test/0");
    EXPECT_EQ(primary->interstitialId, "test/1");
    EXPECT_EQ(primary->rewardedId, "test/2");
    EXPECT_EQ(primary->rewardedInterstitialId, "test/3");
    EXPECT_EQ(primary->appOpenId, "test/4");
    EXPECT_EQ(primary->appId, "app~1");
    const auto devices = services.primary().requestConfiguration().testDeviceIds;
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0], PrimaryAdService::kSimulatorDevice);
    EXPECT_TRUE(services.primary().pauseOnBackground());
}

TEST_F(AdServicesTest, WithDebugOffOnlyTheAdapterLinesAreWritten) {
    configure = [](PrimaryAdController& c) { c.debug = false; };
    vexaDebug = false;
    // Turning fill off for the primary network sends its loads down the failure path, so the empty
    // log also covers what is written when no ad is found.
    services.primary().SetFillAll(false);
    Open();
    Seconds(0.5);
    EXPECT_EQ(log.Take(), std::vector<std::string>{});
}

// How a rewarded ad of the level's revive ends, and what the match then does.
struct RewardedCase {
    const char* name;
    // Receives the fixture so that it can start the ad and bring it to its end, including whatever
    // frames that needs. The test body checks the result straight afterwards.
    std::function<void(AdServicesTest&)> end;
    bool revived;
};
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimaryRewarded : public AdServicesTest, public ::testing::WithParamInterface<RewardedCase> {};

// The outcome is read from two places that must agree: isGame is true and the failed panel hidden
// after a revive, and the reverse otherwise. However the ad ended, a replacement must be loading
// at once and held 0.2 s later, so a failed show never leaves the player without a next ad.
TEST_P(PrimaryRewarded, TheReviveIsGrantedOnlyForAnAdWatchedToTheEnd) {
    OpenLoaded();
    GameManager::Instance->rewardType = GameManager::RewardType::Player;
    ASSERT_TRUE(primary->IsLoadedRewardedAd());
    GetParam().end(*this);
    EXPECT_EQ(GameManager::Instance->isGame, GetParam().revived);
    EXPECT_EQ(LevelFailed(), !GetParam().revived);
    EXPECT_TRUE(primary->IsRewardedAdLoading()) << "a new rewarded ad is requested";
    Seconds(0.2);
    EXPECT_TRUE(primary->IsLoadedRewardedAd());
}

INSTANTIATE_TEST_SUITE_P(
    PrimaryAdController, PrimaryRewarded,
    ::testing::Values(RewardedCase{"watchedToTheEnd",
                                   [](AdServicesTest& fixture) {
                                       AdManager::instance->RewardedAdFirstRewardedVideo();
                                       fixture.services.overlay().Finish(true);
                                       // The frame gives the handlers of the ad's end their turn
                                       // before the test looks at the match.
                                       fixture.engine.Frame();
                                   },
                                   true},
                      RewardedCase{"closedEarly",
                                   [](AdServicesTest& fixture) {
                                       AdManager::instance->RewardedAdFirstRewardedVideo();
                                       // A rewarded ad lasts 2 s in the fixture's settings, so
                                       // closing it after 1 s is too early to earn the reward.
                                       fixture.Seconds(1);
                                       fixture.services.overlay().PressClose();
                                       fixture.engine.Frame();
                                   },
                                   false},
                      RewardedCase{"failedToShow",
                                   [](AdServicesTest& fixture) {
                                       // Must be armed before the show. No ad reaches the overlay
                                       // in this case, so there is nothing to finish or close and
                                       // one frame is enough.
                                       fixture.services.primary().FailNextShow(AdFormat::Rewarded);
                                       AdManager::instance->RewardedAdFirstRewardedVideo();
                                       fixture.engine.Frame();
                                   },
                                   false}),
    [](const auto& param) { return std::string(param.param.name); });

// Both shows go through the same controller. If the earned state of the first were kept, the
// second, which ends unearned, would revive the player and leave the failed panel hidden.
TEST_F(AdServicesTest, AnEarnedRewardDoesNotCarryOverToTheNextShow) {
    OpenLoaded();
    AdManager::instance->RewardedAdFirstRewardedVideo();
    services.overlay().Finish(true);
    engine.Frame();
    ASSERT_FALSE(LevelFailed());
    // The first ad is used up, so its replacement needs time to load; without this wait the second
    // call would have no rewarded ad to show.
    Seconds(0.2);
    AdManager::instance->RewardedAdFirstRewardedVideo();
    services.overlay().Finish(false);
    engine.Frame();
    EXPECT_TRUE(LevelFailed());
}

// The keys start at 0 so that the 3 at the end can only come from this reward. The logged amount
// is 10, which shows that the number of keys does not follow the amount the network reports.
TEST_F(AdServicesTest, TheChestRefillComesFromAnEarnedRewardedInterstitial) {
    OpenLoaded();
    engine.prefs().SetInt("collectedkeys", 0);
    GameManager::Instance->rewardType = GameManager::RewardType::Chest;
    ASSERT_TRUE(primary->IsLoadedRewardInterstitialAd());
    AdManager::instance->RewardedAdFirstRewardedInterstitial();
    EXPECT_EQ(services.primary().showing(), AdFormat::RewardedInterstitial);
    EXPECT_TRUE(AdManager::instance->isShowingAd);
    services.overlay().Finish(true);
    engine.Frame();
    EXPECT_EQ(engine.prefs().GetInt("collectedkeys"), 3);
    EXPECT_FALSE(LevelFailed()) << "a chest reward never fails the level";
    // Checked one frame after the end, while the replacement is still loading; the 0.2 s further
    // down then cover its 0.1 s latency.
    EXPECT_FALSE(primary->IsLoadedRewardInterstitialAd()) << "a dismissed ad is no longer held";
    EXPECT_TRUE(Contains(log.Take(), "User Rewarded: 10"));
    Seconds(0.2);
    EXPECT_TRUE(primary->IsLoadedRewardInterstitialAd()) << "and a new one has loaded";
}

// Calls the controller directly, without AdManager choosing a network, so the failure has to reach
// the match from the controller's own handler. The level must fail and a new load must start, just
// as for a rewarded ad that cannot be shown.
TEST_F(AdServicesTest, ARewardedInterstitialThatFailsToPresentFailsTheRevive) {
    OpenLoaded();
    services.primary().FailNextShow(AdFormat::RewardedInterstitial);
    primary->ShowRewardedInterstitialAd();
    engine.Frame();
    EXPECT_TRUE(LevelFailed());
    EXPECT_TRUE(Contains(log.Take(), "Rewarded Interstitial failed to present."));
    EXPECT_TRUE(primary->IsRewardedInterstitialAdLoading());
}

// With fill off, the first loads have all failed by the time OpenLoaded returns, so no
// interstitial is held and none is loading. The first show therefore starts a load, and the second
// finds it in flight and must leave the pending count as it was.
TEST_F(AdServicesTest, ShowingWithALoadInFlightAsksForNoSecondLoad) {
    services.SetFillAll(false);
    OpenLoaded();
    services.primary().SetNextLoad(AdFormat::Interstitial, false);
    primary->ShowInterstitialAd();
    EXPECT_TRUE(primary->IsInterstitialLoading());
    const size_t pending = services.primary().pendingRequests();
    primary->ShowInterstitialAd();
    EXPECT_EQ(services.primary().pendingRequests(), pending);
    const auto lines = log.Take();
    // OpenLoaded has already emptied the log, so the start-up request is not counted: two refused
    // shows give two "not ready" lines but a single request.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Interstitial ad is not ready yet"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Requesting Interstitial Ad."), 1);
}

// The interstitial runs for 1 s in the fixture's settings. A close pressed at 0 s is ignored, and
// the same press after 60 frames takes the ad down.
TEST_F(AdServicesTest, AnInterstitialClosesOnlyOnceItsCountdownHasRun) {
    OpenLoaded();
    primary->ShowInterstitialAd();
    ASSERT_TRUE(services.overlay().showingAd());
    EXPECT_TRUE(Application::paused());
    services.overlay().PressClose();
    EXPECT_TRUE(services.overlay().showingAd()) << "the countdown still runs";
    Seconds(1);
    services.overlay().PressClose();
    EXPECT_FALSE(services.overlay().showingAd());
    EXPECT_FALSE(Application::paused());
    // The overlay and the pause end with the press itself, but the replacement is requested only
    // once a frame has run.
    engine.Frame();
    EXPECT_TRUE(primary->IsInterstitialLoading()) << "a closed interstitial is replaced";
}

// An ad pauses the game while it is up and resumes it on closing, which to the pause handler looks
// the same as the player coming back. isShowingAd tells the two apart: it is set by the show and
// used up by the resume. An app-open ad is held at this point, so one would appear if the flag
// were missed.
TEST_F(AdServicesTest, ReturningFromTheGamesOwnAdBringsNoAppOpenAd) {
    OpenLoaded();
    primary->ShowInterstitialAd();
    EXPECT_TRUE(AdManager::instance->isShowingAd);
    Seconds(1);
    services.overlay().PressClose();
    EXPECT_FALSE(AdManager::instance->isShowingAd) << "the resume was recognised";
    EXPECT_FALSE(services.overlay().showingAd()) << "no app-open ad followed";
    EXPECT_FALSE(primary->IsAppOpenCoolingDown());
}

// Follows one app-open ad through its life: shown on a return, dismissed, destroyed, replaced,
// held back by the cool-down and shown again. The check at 1 s first asserts that an ad is held,
// so its absence from the screen can only be due to the cool-down.
TEST_F(AdServicesTest, AnAppOpenAdComesOnAReturnButNotAgainWithinFifteenSeconds) {
    OpenLoaded();
    ASSERT_TRUE(primary->IsAppOpenAdHeld());
    // Setting the pause on and off stands for the player leaving the game and coming back; the ad
    // goes up on the second call.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(services.primary().showing(), AdFormat::AppOpen);
    services.overlay().Finish(true);
    engine.Frame();
    const auto lines = log.Take();
    EXPECT_TRUE(Contains(lines, "AppOpenAd presented."));
    EXPECT_TRUE(Contains(lines, "AppOpenAd dismissed."));
    EXPECT_TRUE(Contains(lines, "AppOpenAd received a paid event. (currency: USD, value: 1500"));
    EXPECT_FALSE(primary->IsAppOpenAdHeld()) << "a dismissed ad is destroyed on the next frame update";
    Seconds(1);
    ASSERT_TRUE(primary->IsAppOpenAdHeld()) << "and a new one has loaded";
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_FALSE(services.overlay().showingAd()) << "within the cool-down";
    // Together with the frame after the dismissal and the 1 s above this makes 901 frames, just
    // over 15 s, so the next return is the first one allowed again.
    Seconds(14);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(services.primary().showing(), AdFormat::AppOpen);
}

TEST_F(AdServicesTest, WithoutAnAppOpenUnitThePauseHandlerDoesNothing) {
    configure = [](PrimaryAdController& c) { c.appOpenId.clear(); };
    OpenLoaded();
    // Set by hand as a marker. With an app-open unit configured the resume would clear it, so
    // finding it still set shows that the handler left before touching any state.
    AdManager::instance->isShowingAd = true;
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_TRUE(AdManager::instance->isShowingAd);
    EXPECT_FALSE(primary->IsAppOpenCoolingDown());
}

// A banner is already on screen when the second is asked for. The test follows the request through
// loading to shown, and then checks that destroying the banner takes it off the overlay after a
// frame.
TEST_F(AdServicesTest, ARequestedBannerReplacesTheOneBefore) {
    OpenLoaded();
    EXPECT_TRUE(services.overlay().bannerShown());
    primary->RequestBannerAd();
    engine.Frame();
    EXPECT_TRUE(primary->IsBannerLoading());
    Seconds(0.2);
    EXPECT_FALSE(primary->IsBannerLoading());
    EXPECT_TRUE(services.overlay().bannerShown());
    primary->DestroyBannerAd();
    engine.Frame();
    EXPECT_FALSE(services.overlay().bannerShown());
}

TEST_F(AdServicesTest, TheAdInspectorReportsItsCloseOnTheMainLoop) {
    OpenLoaded();
    primary->OpenAdInspector();
    Seconds(0.2);
    // The whole log is compared, so the close must be reported once, after the opening line, and
    // nothing else may be written in those 0.2 s.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Open Ad Inspector.", "Ad Inspector closed."}));
}

// After 0.1 s initialisation has answered and the loads it started are still open, which is the
// moment at which a late answer could reach a destroyed controller.
TEST_F(AdServicesTest, AControllerThatGoesWithLoadsInFlightHearsNothingMore) {
    Open();
    Seconds(0.1);
    ASSERT_TRUE(primary->IsRewardedAdLoading());
    log.Take();
    // The object also carries AdManager and VexaAds, so the secondary network's controller goes
    // with it and has to stay silent too. From here on the fixture's primary and vexa pointers
    // must not be used.
    engine.DestroyImmediate(primary->object());
    EXPECT_EQ(PrimaryAdController::instance, nullptr);
    Seconds(0.5);
    EXPECT_EQ(log.Take().size(), 0u) << "no handler ran for the controller that went";
}

}  // namespace
}  // namespace ff

namespace ff {
namespace {
using testing::AdServicesTest;

// The secondary network's video is on screen first, so the primary's rewarded ad is refused
// although it is loaded. The refusal must count as not earned, and it must not disturb the video,
// which still closes after its second and lifts the pause.
TEST_F(AdServicesTest, OneFullScreenAdAtATimeWhicheverNetworkPutItUp) {
    OpenLoaded();
    vexa->ShowVideoAd();
    ASSERT_EQ(services.secondary().showing(), vexa->videoAdId);
    primary->ShowRewardedAd();
    engine.Frame();
    EXPECT_TRUE(LevelFailed()) << "the rewarded ad could not show, so it was not earned";
    Seconds(1);
    services.overlay().PressClose();
    EXPECT_FALSE(services.secondary().showing()) << "the video on screen still closes";
    EXPECT_FALSE(Application::paused());
}

}  // namespace
}  // namespace ff

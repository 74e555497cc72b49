// The secondary network's controller over the stand-in service: its two placements, their
// reloads, the debug lines and the rewarded video's part in the reward routing.
#include <gtest/gtest.h>

#include <ostream>

#include "game/ads/AdServicesFixture.h"

namespace ff {
namespace {
using testing::AdServicesTest;

// Leaves the primary network without units, so it has nothing to load or show and the calls that
// try a rewarded ad on the primary first end up at the secondary. The hook is set in SetUp, before
// the test body, so a test may still replace it, but then the primary's units are back.
class VexaAdsTest : public AdServicesTest {
public:
    void SetUp() override {
        configure = [](PrimaryAdController& c) {
            c.bannerId = c.interstitialId = c.rewardedId = c.rewardedInterstitialId = c.appOpenId = "";
        };
    }
};

// How the rewarded video ends: its second debug line and whether the revive is granted.
struct CompletionCase {
    const char* name;
    int state;
    // Null means that no second line is expected.
    const char* line;
    bool revived;
};
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class VexaCompletion : public VexaAdsTest, public ::testing::WithParamInterface<CompletionCase> {};

// Calls the completion handler directly, with no ad on screen, so that a state outside the known
// ones can be passed as well. Whatever the state, the first line is written and the video is
// loaded again; state 1 alone revives the player.
TEST_P(VexaCompletion, TheRewardedVideoLogsItsOutcomeReloadsAndRoutesTheReward) {
    OpenLoaded();
    GameManager::Instance->rewardType = GameManager::RewardType::Player;
    vexa->OnVexaAdsShowComplete(vexa->rewardedVideoAdId, GetParam().state);
    const auto lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "VexaAds: RewardedVideo Ad ShowComplete");
    if (GetParam().line) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], GetParam().line);
    } else {
        EXPECT_EQ(lines.size(), 1u);
    }
    // Read before any frame runs, while the reload is still waiting for its answer.
    EXPECT_EQ(services.secondary().pendingRequests(), 1u) << "the video is reloaded";
    EXPECT_EQ(LevelFailed(), !GetParam().revived);
    EXPECT_EQ(GameManager::Instance->isGame, GetParam().revived);
}

INSTANTIATE_TEST_SUITE_P(
    VexaAds, VexaCompletion,
    ::testing::Values(CompletionCase{"skipped", 0, "VexaAds: RewardedVideo Skipped.", false},
                      CompletionCase{"completed", 1, "VexaAds: RewardedVideo Completed.", true},
                      CompletionCase{"indeterminate", 2,
                                     "VexaAds: RewardedVideo Completed with UnknownState.", false},
                      CompletionCase{"outOfRange", 7, nullptr, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Each round loads the scene again, which brings a new match and a new panel, so the second result
// cannot be left over from the first. Open also renews the vexa pointer that the loop uses.
TEST_F(VexaAdsTest, WatchingTheRewardedVideoToItsEndRevivesAndClosingItEarlyFails) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        OpenLoaded();
        ASSERT_TRUE(vexa->IsLoadedRewardedVideo());
        AdManager::instance->RewardedAdFirstRewardedVideo();
        EXPECT_FALSE(vexa->IsLoadedRewardedVideo()) << "the show has started";
        EXPECT_TRUE(AdManager::instance->isShowingAd);
        services.overlay().Finish(watched);
        engine.Frame();
        EXPECT_EQ(LevelFailed(), !watched);
    }
}

// The loaded flag has to drop although nothing was shown; otherwise the next show would rely on an
// ad that is gone.
TEST_F(VexaAdsTest, ARewardedVideoThatFailsToShowFailsTheRevive) {
    OpenLoaded();
    services.secondary().FailNextShow(vexa->rewardedVideoAdId);
    AdManager::instance->RewardedAdFirstRewardedVideo();
    engine.Frame();
    EXPECT_TRUE(LevelFailed());
    EXPECT_FALSE(vexa->IsLoadedRewardedVideo());
    EXPECT_EQ(services.secondary().pendingRequests(), 1u) << "a show that never started is reloaded";
}

// With fill off the first load has failed, so the show finds no video and asks for one. It must
// not put the ad up by itself when the load answers: a second ShowVideoAd is needed.
TEST_F(VexaAdsTest, AShowBeforeTheVideoHasLoadedOnlyLoadsIt) {
    services.SetFillAll(false);
    OpenLoaded();
    EXPECT_FALSE(vexa->IsLoadedVideoAd());
    vexa->ShowVideoAd();
    EXPECT_FALSE(services.overlay().showingAd());
    EXPECT_EQ(services.secondary().pendingRequests(), 1u);
    // The request is already in flight here. This works because its outcome is settled when it
    // answers, not when it is made.
    services.secondary().SetNextLoad(vexa->videoAdId, true);
    Seconds(0.2);
    ASSERT_TRUE(vexa->IsLoadedVideoAd());
    vexa->ShowVideoAd();
    EXPECT_EQ(services.secondary().showing(), vexa->videoAdId);
}

// The handler compares the placement with the video's only; any other name falls through to the
// rewarded video, even one that neither placement uses.
TEST_F(VexaAdsTest, ALoadedCallbackForAnotherPlacementCountsAsTheRewardedVideo) {
    services.SetFillAll(false);
    OpenLoaded();
    vexa->OnVexaAdsAdLoaded("Banner_Android");
    EXPECT_TRUE(vexa->IsLoadedRewardedVideo());
    EXPECT_FALSE(vexa->IsLoadedVideoAd());
}

// The start of the show has already cleared the loaded flag, which is how the failure handler
// knows the video had begun. It then writes its line and requests nothing, unlike a show that
// never started.
TEST_F(VexaAdsTest, AShowFailureAfterTheStartDoesNotReload) {
    OpenLoaded();
    vexa->ShowVideoAd();
    ASSERT_FALSE(vexa->IsLoadedVideoAd());
    vexa->OnVexaAdsShowFailure(vexa->videoAdId, VexaAdsShowError::VideoPlayerError, "stalled");
    EXPECT_EQ(
        log.Take(),
        std::vector<std::string>{
            "VexaAds: VideoAdShowFailure to Loaded, with error VIDEO_PLAYER_ERROR and message stalled"});
    EXPECT_EQ(services.secondary().pendingRequests(), 0u);
}

// Waits 0.5 s, five times the load latency, so a retry would have had time to show up as a pending
// request or a further answer.
TEST_F(VexaAdsTest, AFailedLoadIsLoggedWithItsErrorAndNotRetried) {
    services.SetFillAll(false);
    Open();
    Seconds(0.5);
    const auto lines = log.Take();
    EXPECT_TRUE(
        Contains(lines,
                 "VexaAds: Video Ad Failed to Loaded, with error NO_FILL and message No ad to show for "
                 "Interstitial_Android."));
    EXPECT_EQ(services.secondary().pendingRequests(), 0u);
}

TEST_F(VexaAdsTest, WithDebugOffNothingIsWritten) {
    vexaDebug = false;
    // Replaces the hook from SetUp, so the primary network has its units again and loads as usual;
    // its debug flag has to be off as well for the log to stay empty.
    configure = [](PrimaryAdController& c) { c.debug = false; };
    Open();
    Seconds(0.5);
    vexa->OnVexaAdsShowComplete(vexa->rewardedVideoAdId, 1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{});
}

TEST_F(VexaAdsTest, AnEmptyVideoPlacementIsNeverLoaded) {
    configureVexa = [](VexaAds& v) { v.videoAdId.clear(); };
    services.SetFillAll(false);
    Open();
    // By now initialisation has answered and the loads are in flight, so the pending count shows
    // how many were started. The second wait lets the failure arrive, to check that none is
    // reported for the empty placement.
    Seconds(0.1);
    EXPECT_EQ(services.secondary().pendingRequests(), 1u) << "only the rewarded video";
    Seconds(0.1);
    EXPECT_FALSE(
        Contains(log.Take(),
                 "VexaAds: Video Ad Failed to Loaded, with error NO_FILL and message No ad to show for ."));
}

}  // namespace
}  // namespace ff

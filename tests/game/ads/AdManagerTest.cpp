/*
 * Checks which advert AdManager asks for and how often, with two fake networks standing in for the
 * real ones. The fixture registers the fakes, loads a scene holding a manager and takes the
 * manager from its static instance. Tests then set the fakes' ready flags, call the manager and
 * compare the list of show calls that both fakes write to. Waiting is done by running engine
 * frames, so pacing is tested without real delays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/PrimaryAdNetwork.h"
#include "ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Networks that report what they were asked to show.
struct FakePrimary : PrimaryAdNetwork {
    bool interstitial = false, rewarded = false, rewardedInterstitial = false;
    // Borrowed from the fixture and null until SetUp points it at the list, so no show call may
    // come earlier.
    std::vector<std::string>* shown = nullptr;
    bool IsLoadedInterstitialAd() const override { return interstitial; }
    bool IsLoadedRewardedAd() const override { return rewarded; }
    bool IsLoadedRewardInterstitialAd() const override { return rewardedInterstitial; }
    void ShowInterstitialAd() override { shown->push_back("primary interstitial"); }
    void ShowRewardedAd() override { shown->push_back("primary rewarded"); }
    void ShowRewardedInterstitialAd() override { shown->push_back("primary rewarded interstitial"); }
};

struct FakeSecondary : SecondaryAdNetwork {
    bool rewardedVideo = false;
    std::vector<std::string>* shown = nullptr;
    bool IsLoadedRewardedVideo() const override { return rewardedVideo; }
    void ShowVideoAd() override { shown->push_back("secondary video"); }
    void ShowRewardedVideoAd() override { shown->push_back("secondary rewarded video"); }
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One list for both fakes records the order of calls across the two networks, and shows
        // when more than one was asked.
        primary.shown = secondary.shown = &shown;
        PrimaryAdNetwork::SetCurrent(&primary);
        SecondaryAdNetwork::SetCurrent(&secondary);
        engine.scenes().RegisterScene(
            "menu", [](Scene& scene) { scene.CreateObject("Ads").AddComponent<AdManager>(); });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("menu"));
        ads = AdManager::instance;
        ASSERT_NE(ads, nullptr);
    }
    // The networks are registered globally by address, so they are withdrawn before the fakes are
    // destroyed with the fixture.
    void TearDown() override {
        PrimaryAdNetwork::SetCurrent(nullptr);
        SecondaryAdNetwork::SetCurrent(nullptr);
    }
    void WaitRealSeconds(double seconds) {
        // Counts sixty frames to the second, so 5 seconds are 300 frames. Adding a half rounds to
        // the nearest frame, where a plain cast could lose one to a product just below a whole
        // number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame();
    }

    Engine engine;
    FakePrimary primary;
    FakeSecondary secondary;
    std::vector<std::string> shown;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, InterstitialsArePacedToOneAttemptInFifteenRealSeconds) {
    primary.interstitial = true;
    ads->ShowInterstitialAd();
    WaitRealSeconds(5);
    // This call falls inside the window and is dropped without restarting it. Had it restarted,
    // only 10 of the 15 seconds would have passed at the third call and the count would stay at 1.
    ads->ShowInterstitialAd();
    EXPECT_EQ(shown.size(), 1u);
    WaitRealSeconds(10);
    ads->ShowInterstitialAd();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(AdManagerTest, ThePacingWindowRunsOutWhileTheGameIsPaused) {
    // With game time stopped, only a window measured in unscaled time can run out over these
    // frames.
    engine.clock().SetTimeScale(0);
    ads->ShowInterstitialAd();
    EXPECT_TRUE(ads->interstitialWindowOpen());
    WaitRealSeconds(15);
    EXPECT_FALSE(ads->interstitialWindowOpen());
}

TEST_F(AdManagerTest, WithoutAPrimaryInterstitialTheSecondaryIsAskedAndTheWindowStillOpens) {
    ads->ShowInterstitialAd();
    // The second call adds nothing to the list, so the first one opened the window although the
    // primary network had no interstitial to show.
    ads->ShowInterstitialAd();
    EXPECT_EQ(shown, (std::vector<std::string>{"secondary video"}));
}

TEST_F(AdManagerTest, RewardedAdsComeFromTheFirstReadyCandidateInEachOrder) {
    struct Case {
        bool rewarded, rewardedInterstitial;
        const char* firstVideo;
        const char* firstInterstitial;
    };
    const Case cases[] = {
        {true, true, "primary rewarded", "primary rewarded interstitial"},
        {true, false, "primary rewarded", "primary rewarded"},
        {false, true, "primary rewarded interstitial", "primary rewarded interstitial"},
        {false, false, "secondary rewarded video", "secondary rewarded video"},
    };
    // Each row makes two requests, one per order of preference, and expects one entry from each.
    // In the last row the secondary network is asked although its own ready flag is still false,
    // so it serves as the fallback without a readiness check.
    for (const auto& c : cases) {
        primary.rewarded = c.rewarded;
        primary.rewardedInterstitial = c.rewardedInterstitial;
        shown.clear();
        ads->RewardedAdFirstRewardedVideo();
        ads->RewardedAdFirstRewardedInterstitial();
        EXPECT_EQ(shown, (std::vector<std::string>{c.firstVideo, c.firstInterstitial}));
    }
}

TEST_F(AdManagerTest, TheAvailabilityTestLooksAtTheThreeRewardedAds) {
    EXPECT_FALSE(AdManager::IsRewardedAdAvailable());
    secondary.rewardedVideo = true;
    EXPECT_TRUE(AdManager::IsRewardedAdAvailable());
    secondary.rewardedVideo = false;
    primary.rewardedInterstitial = true;
    EXPECT_TRUE(AdManager::IsRewardedAdAvailable());
    // The primary fake's flag is still set here, so the answer turns false only because the
    // networks are gone. The two requests after it must then pass quietly and leave the list
    // empty.
    PrimaryAdNetwork::SetCurrent(nullptr);
    SecondaryAdNetwork::SetCurrent(nullptr);
    EXPECT_FALSE(AdManager::IsRewardedAdAvailable()) << "absent controllers count as not ready";
    ads->RewardedAdFirstRewardedVideo();
    ads->ShowInterstitialAd();
    EXPECT_TRUE(shown.empty());
}

TEST_F(AdManagerTest, TheFirstManagerPersistsAndALaterCopyRemovesItself) {
    engine.scenes().RegisterScene("level",
                                  [](Scene& scene) { scene.CreateObject("Ads").AddComponent<AdManager>(); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("level"));
    // The frame gives the second manager's removal time to take effect before the new scene is
    // searched.
    engine.Frame();
    EXPECT_EQ(AdManager::instance, ads);
    // The first manager's object has moved to the persistent scene, which is why it survives the
    // load that replaced its own.
    EXPECT_EQ(ads->object().scene(), &engine.scenes().persistent());
    EXPECT_EQ(engine.scenes().active()->Find("/Ads"), nullptr);
}

}  // namespace
}  // namespace ff

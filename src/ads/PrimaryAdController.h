#pragma once
// The game's controller for the primary ad network: it sets the network's service up, keeps one
// ad of every configured type loaded, shows them when the ad manager asks, routes the rewards of
// rewarded ads, and brings up an app-open ad when the player comes back to the game. The service
// calls back on a thread of its own; everything that touches the game is handed to the main loop
// through the service's main-thread executor, and what both sides touch is atomic.
#include <atomic>
#include <memory>
#include <string>

#include "ads/AtomicHandle.h"
#include "ads/PrimaryAdNetwork.h"
#include "platform/scene/Component.h"
#include "platform/services/PrimaryAdHandles.h"

namespace ff {

class PrimaryAdService;

class PrimaryAdController : public Component, public PrimaryAdNetwork {
    FF_TYPE(PrimaryAdController, Component)
public:
    static void Describe(TypeBuilder<PrimaryAdController>& t);
    static inline PrimaryAdController* instance = nullptr;
    static constexpr double kAppOpenCoolDownSeconds = 15;
    // Configured device hashes that are served test ads.
    static constexpr const char* kTestDevices[3] = {"8F3C1A2B9D4E5F60718293A4B5C6D7E8",
                                                    "2B7E151628AED2A6ABF7158809CF4F3C",
                                                    "C0FFEE00DEADBEEF0123456789ABCDEF"};

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Interstitial and rewarded ads.
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd() override;
    bool IsLoadedInterstitialAd() const override;
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd() override;
    bool IsLoadedRewardedAd() const override;
    // Rewarded interstitial ads.
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd() override;
    bool IsLoadedRewardInterstitialAd() const override;
    // Banner, app-open ads, the pause handler and the ad inspector.
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadAppOpenAd();
    void OnApplicationPause(bool paused);
    void OpenAdInspector();

    bool IsBannerLoading() const { return _isBannerLoading; }
    bool IsInterstitialLoading() const { return _isInterstitialLoading; }
    bool IsRewardedAdLoading() const { return _isRewardedAdLoading; }
    bool IsRewardedInterstitialAdLoading() const { return _isRewardedInterstitialAdLoading; }
    bool IsAppOpenAdLoading() const { return _isAppOpenAdLoading; }
    bool IsAppOpenAdHeld() const { return static_cast<bool>(_appOpenAd); }
    bool IsAppOpenCoolingDown() const { return _appOpenTime; }

    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    std::string appOpenId;
    std::string rewardedInterstitialId;
    bool debug = false;
    bool test = false;

private:
    void HandleInitCompleteAction(const InitializationStatus& initstatus);
    void InitComplete(const InitializationStatus& initstatus);
    static AdRequest CreateAdRequest() { return {}; }
    void OnInterstitialLoaded();
    void OnInterstitialFailedToLoad();
    void OnInterstitialOpening();
    void OnInterstitialClosed();
    void OnRewardAdLoaded();
    void OnRewardAdFailedToLoad();
    void OnRewardAdOpening();
    void OnRewardAdFailedToShow();
    void OnRewardAdClosed();
    void OnRewardAdUserEarnedReward();
    void OnRewardedInterstitialLoaded(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error);
    void OnRewardedInterstitialDismissed();
    void OnBannerLoaded();
    void OnBannerFailedToLoad();
    void OnBannerOpening();
    void OnBannerClosed();
    void OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, const AdError* error);
    void SubscribeAppOpen(AppOpenAd& ad);
    void DropAppOpenAd();
    void ShowAppOpenAd();
    void ResetAppOpenTime();

    // A debug line, from either thread.
    void Debug(std::string_view line) const;
    // Work for the main loop, in queue order; it runs only while this controller lives.
    void Queue(std::function<void()> action);
    // A handler for the service's thread that runs only while this controller lives.
    std::function<void()> OnThread(void (PrimaryAdController::*handler)());
    PrimaryAdService* Service() const;

    AtomicHandle<AppOpenAd> _appOpenAd;
    AtomicHandle<BannerView> _bannerView;
    AtomicHandle<InterstitialAd> _interstitialAd;
    AtomicHandle<RewardedAd> _rewardedAd;
    AtomicHandle<RewardedInterstitialAd> _rewardedInterstitialAd;
    std::atomic<bool> _isShowingAppOpenAd{false};
    // Main loop only.
    bool _appOpenTime = false;
    std::atomic<bool> _isBannerLoading{false};
    std::atomic<bool> _isInterstitialLoading{false};
    std::atomic<bool> _isRewardedAdLoading{false};
    std::atomic<bool> _isRewardedInterstitialAdLoading{false};
    std::atomic<bool> _isAppOpenAdLoading{false};
    std::atomic<bool> _rewardedInterstitialRewardEarned{false};
    std::atomic<bool> _earnedReward{false};
    // The service's thread reads this copy of `debug`, kept up to date by the main loop.
    std::atomic<bool> _debugOnThread{false};
    // Cleared when the controller goes; handlers that find it cleared do nothing.
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
    int _pauseHandler = 0;
};

}  // namespace ff

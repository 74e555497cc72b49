#pragma once
// The game's controller for the secondary ad network: it initialises the network's service,
// keeps a video (shown in place of an interstitial) and a rewarded video loaded, and shows either
// when the ad manager asks. It is the service's listener; every listener call arrives on the main
// loop. A rewarded video takes part in the reward routing: completed is earned; skipped, an
// unknown outcome or a failure to show is not.
#include <string>

#include "ads/SecondaryAdNetwork.h"
#include "platform/scene/Component.h"
#include "platform/services/SecondaryAdListeners.h"

namespace ff {

class VexaAds : public Component,
                public SecondaryAdNetwork,
                public VexaAdsInitializationListener,
                public VexaAdsLoadListener,
                public VexaAdsShowListener {
    FF_TYPE(VexaAds, Component)
public:
    static void Describe(TypeBuilder<VexaAds>& t);
    static inline VexaAds* Instance = nullptr;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void ShowVideoAd() override;
    bool IsLoadedVideoAd() const { return _isLoadedVideoAd; }
    void ShowRewardedVideoAd() override;
    bool IsLoadedRewardedVideo() const override { return _isLoadedRewardedVideoAd; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(VexaAdsInitializationError error, const std::string& message) override;
    void OnVexaAdsShowFailure(const std::string& placementId, VexaAdsShowError error,
                              const std::string& message) override;
    void OnVexaAdsShowStart(const std::string& placementId) override;
    void OnVexaAdsShowClick(const std::string& placementId) override;
    void OnVexaAdsShowComplete(const std::string& placementId, int showCompletionState) override;
    void OnVexaAdsAdLoaded(const std::string& placementId) override;
    void OnVexaAdsFailedToLoad(const std::string& placementId, VexaAdsLoadError error,
                               const std::string& message) override;

    bool debug = false;
    bool testMode = false;
    std::string appId;
    std::string videoAdId = "Interstitial_Android";
    std::string rewardedVideoAdId = "Rewarded_Android";

private:
    void LoadVideoAd();
    void LoadRewardedVideoAd();
    void Debug(const std::string& line) const;
    bool IsVideo(const std::string& placementId) const { return placementId == videoAdId; }

    bool _isLoadedVideoAd = false;
    bool _isLoadedRewardedVideoAd = false;
};

}  // namespace ff

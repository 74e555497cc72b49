#pragma once
// The one entry point through which screens ask for ads: interstitials paced to one attempt in
// any 15 real seconds, and rewarded ads from the first ready network in a fixed order. It lives
// for the whole run; a later copy removes itself.
#include "platform/scene/Component.h"

namespace ff {

class AdManager : public Component {
    FF_TYPE(AdManager, Component)
public:
    static void Describe(TypeBuilder<AdManager>& t);
    static inline AdManager* instance = nullptr;
    static constexpr double kInterstitialPacingSeconds = 15;

    void OnCreate() override;
    void OnDestroy() override;

    // One paced interstitial attempt: the primary network's if loaded, else the secondary's.
    void ShowInterstitialAd();
    // Primary rewarded, then primary rewarded interstitial, then the secondary's rewarded video.
    void RewardedAdFirstRewardedVideo();
    // Primary rewarded interstitial, then primary rewarded, then the secondary's rewarded video.
    void RewardedAdFirstRewardedInterstitial();
    // Whether a reward button may offer an ad at all.
    static bool IsRewardedAdAvailable();
    bool interstitialWindowOpen() const { return _interstitialTime; }

    // True from the start of one of the game's own full-screen ads until the app-open handler
    // has seen the resume it causes.
    bool isShowingAd = false;

private:
    Sequence ResetInterstitialTime();

    bool _interstitialTime = false;
};

}  // namespace ff

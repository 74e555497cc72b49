#pragma once
// The ad objects the primary ad service creates and owns; its users hold them through shared
// handles and subscribe to their events. Every event is raised on the service's callback thread.
// Subscribe before the load (or, for an app-open ad, before the show) that raises the events.
#include <atomic>
#include <functional>
#include <string>

#include "platform/services/PrimaryAdTypes.h"

namespace ff {

// A full-screen ad shown between screens.
struct InterstitialAd {
    explicit InterstitialAd(std::string unit) : adUnitId(std::move(unit)) {}
    const std::string adUnitId;
    std::function<void()> OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdClosed;
    // True from the loaded event until a show of this ad is asked for.
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
};

// A full-screen ad that grants a reward when watched to its end.
struct RewardedAd {
    explicit RewardedAd(std::string unit) : adUnitId(std::move(unit)) {}
    const std::string adUnitId;
    std::function<void()> OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdFailedToShow, OnAdClosed;
    // Raised before OnAdClosed of the same show.
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::atomic<bool> loaded{false};
};

// A rewarded ad that the service hands over only once it has loaded.
struct RewardedInterstitialAd {
    explicit RewardedInterstitialAd(std::string unit) : adUnitId(std::move(unit)) {}
    const std::string adUnitId;
    std::function<void()> OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFailedToPresentFullScreenContent;
    // An ad is shown at most once.
    std::atomic<bool> shown{false};
};

// A strip at the top of the screen; once loaded it shows itself.
struct BannerView {
    BannerView(std::string unit, AdSize adSize, AdPosition where)
        : adUnitId(std::move(unit)), size(adSize), position(where) {}
    const std::string adUnitId;
    const AdSize size;
    const AdPosition position;
    std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::atomic<bool> destroyed{false};
};

// A full-screen ad for the moment the player comes back to the game.
struct AppOpenAd {
    explicit AppOpenAd(std::string unit) : adUnitId(std::move(unit)) {}
    const std::string adUnitId;
    std::function<void()> OnAdFullScreenContentClosed, OnAdFullScreenContentOpened, OnAdImpressionRecorded;
    std::function<void(const AdError&)> OnAdFailedToPresentFullScreenContent;
    std::function<void(const AdValue&)> OnAdPaid;
    std::atomic<bool> shown{false};
    std::atomic<bool> destroyed{false};
};

}  // namespace ff

// The interstitial, rewarded and rewarded interstitial ads of the primary network's controller.
#include "ads/AdManager.h"
#include "ads/PrimaryAdController.h"
#include "ads/RewardRouting.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/PrimaryAdService.h"

namespace ff {
namespace {

// The show methods call this before they hand the ad to the service, so the flag is already up
// when showing starts; without an ad manager nothing is marked.
void MarkShowingAd() {
    if (AdManager::instance)
        AdManager::instance->isShowingAd = true;
}

// A rewarded ad that could not be shown counts, in the level scene, as one the player skipped.
void SkipInLevel() {
    // The effect is the same as RouteRewardedAdOutcome(false): the match's skip handler in the
    // level scene, nothing elsewhere.
    if (Engine::Current().scenes().activeSceneName() != Helper::Scenes::Levels)
        return;
    if (GameManager::Instance)
        GameManager::Instance->onSkipAd();
}

// "10" for ten, "2.5" for two and a half.
std::string ShortestText(double amount) {
    // std::to_string writes six decimals: 2.5 starts as "2.500000" and is cut to "2.5". Ten starts
    // as "10.000000"; the erase stops at the point, which protects the zero of the whole part, and
    // leaves "10." for the next step to trim to "10".
    std::string text = std::to_string(amount);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

// Puts the new ad in the slot before it has loaded, so a filled slot says nothing about readiness.
// The loading flag goes up here and comes down in the loaded and failed handlers; the show and
// close paths ask for another ad only while it is down.
void PrimaryAdController::RequestAndLoadInterstitialAd() {
    Debug("Requesting Interstitial Ad.");
    _isInterstitialLoading = true;
    PrimaryAdService* service = Service();
    if (!service)
        return;
    auto ad = std::make_shared<InterstitialAd>(interstitialId);
    // The handlers are attached before Load is called, so that even a result delivered during that
    // call finds them.
    ad->OnAdLoaded = OnThread(&PrimaryAdController::OnInterstitialLoaded);
    ad->OnAdFailedToLoad = OnThread(&PrimaryAdController::OnInterstitialFailedToLoad);
    ad->OnAdOpening = OnThread(&PrimaryAdController::OnInterstitialOpening);
    ad->OnAdClosed = OnThread(&PrimaryAdController::OnInterstitialClosed);
    // The new ad takes the slot before the old one is destroyed, so a reader of the slot does not
    // pick up an ad already given to Destroy.
    if (auto previous = _interstitialAd.exchange(ad))
        service->Destroy(previous);
    service->Load(ad, CreateAdRequest());
}

bool PrimaryAdController::IsLoadedInterstitialAd() const {
    auto ad = _interstitialAd.load();
    return ad && ad->loaded;
}

void PrimaryAdController::ShowInterstitialAd() {
    auto ad = _interstitialAd.load();
    if (ad && ad->loaded) {
        MarkShowingAd();
        if (PrimaryAdService* service = Service())
            service->Show(ad);
        return;
    }
    Debug("Interstitial ad is not ready yet");
    if (!_isInterstitialLoading)
        RequestAndLoadInterstitialAd();
}

void PrimaryAdController::OnInterstitialLoaded() {
    Debug("OnInterstitialLoaded");
    _isInterstitialLoading = false;
}

void PrimaryAdController::OnInterstitialFailedToLoad() {
    Debug("OnInterstitialFailedToLoad");
    _isInterstitialLoading = false;
}

void PrimaryAdController::OnInterstitialOpening() {
    Debug("OnInterstitialOpening");
}

void PrimaryAdController::OnInterstitialClosed() {
    Debug("OnInterstitialClosed");
    if (!_isInterstitialLoading)
        RequestAndLoadInterstitialAd();
}

void PrimaryAdController::RequestAndLoadRewardedAd() {
    Debug("Requesting Rewarded Ad.");
    _isRewardedAdLoading = true;
    PrimaryAdService* service = Service();
    if (!service)
        return;
    auto ad = std::make_shared<RewardedAd>(rewardedId);
    ad->OnAdLoaded = OnThread(&PrimaryAdController::OnRewardAdLoaded);
    ad->OnAdFailedToLoad = OnThread(&PrimaryAdController::OnRewardAdFailedToLoad);
    ad->OnAdOpening = OnThread(&PrimaryAdController::OnRewardAdOpening);
    ad->OnAdFailedToShow = OnThread(&PrimaryAdController::OnRewardAdFailedToShow);
    ad->OnAdClosed = OnThread(&PrimaryAdController::OnRewardAdClosed);
    auto earned = OnThread(&PrimaryAdController::OnRewardAdUserEarnedReward);
    // The event passes a Reward but the handler takes no argument, so this wrapper drops it; only
    // the fact of earning is kept, not the amount.
    ad->OnUserEarnedReward = [earned](const Reward&) { earned(); };
    _rewardedAd.store(ad);
    service->Load(ad, CreateAdRequest());
}

bool PrimaryAdController::IsLoadedRewardedAd() const {
    auto ad = _rewardedAd.load();
    return ad && ad->loaded;
}

void PrimaryAdController::ShowRewardedAd() {
    if (auto ad = _rewardedAd.load()) {
        MarkShowingAd();
        if (PrimaryAdService* service = Service())
            service->Show(ad);
        return;
    }
    Debug("Rewarded ad is not ready yet.");
    if (!_isRewardedAdLoading)
        RequestAndLoadRewardedAd();
}

void PrimaryAdController::OnRewardAdLoaded() {
    Debug("OnRewardAdLoaded");
    _isRewardedAdLoading = false;
}

void PrimaryAdController::OnRewardAdFailedToLoad() {
    Debug("OnRewardAdFailedToLoad");
    _isRewardedAdLoading = false;
}

void PrimaryAdController::OnRewardAdOpening() {
    Debug("OnRewardAdOpening");
}

void PrimaryAdController::OnRewardAdUserEarnedReward() {
    Debug("OnRewardAdUserEarnedReward");
    _earnedReward = true;
}

void PrimaryAdController::OnRewardAdFailedToShow() {
    Debug("OnRewardAdFailedToShow");
    Queue([this] {
        SkipInLevel();
        _isRewardedAdLoading = false;
        RequestAndLoadRewardedAd();
    });
}

void PrimaryAdController::OnRewardAdClosed() {
    Debug("OnRewardAdClosed");
    Queue([this] {
        // The flag is read when the queued work runs, not when the ad closes, so a reward reported
        // in between still counts. Clearing it afterwards keeps one earned reward from also paying
        // for the next ad, which may be skipped.
        RouteRewardedAdOutcome(_earnedReward);
        _earnedReward = false;
        if (!_isRewardedAdLoading)
            RequestAndLoadRewardedAd();
    });
}

// Unlike the other two kinds, no ad object is created here: the service delivers one, and
// OnRewardedInterstitialLoaded fills the slot, which therefore holds only ads that have loaded.
void PrimaryAdController::RequestAndLoadRewardedInterstitialAd() {
    Debug("Requesting Rewarded Interstitial Ad.");
    _isRewardedInterstitialAdLoading = true;
    PrimaryAdService* service = Service();
    if (!service)
        return;
    service->LoadRewardedInterstitial(
        rewardedInterstitialId, CreateAdRequest(),
        [alive = _alive, this](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
            // The callback checks its own copy of alive before it uses this, since reading a
            // member through this would already touch the controller.
            if (*alive)
                OnRewardedInterstitialLoaded(std::move(ad), error);
        });
}

void PrimaryAdController::OnRewardedInterstitialLoaded(std::shared_ptr<RewardedInterstitialAd> ad,
                                                       const AdError* error) {
    if (error) {
        Queue([this, text = error->ToString()] {
            Debug("RewardedInterstitialAd load failed, error: " + text);
            _isRewardedInterstitialAdLoading = false;
        });
        return;
    }
    ad->OnAdFullScreenContentOpened = [alive = _alive, this] {
        if (*alive)
            Queue([this] { Debug("Rewarded Interstitial presented."); });
    };
    ad->OnAdFullScreenContentClosed = [alive = _alive, this] {
        if (!*alive)
            return;
        Queue([this] { OnRewardedInterstitialDismissed(); });
        _rewardedInterstitialAd.store(nullptr);
    };
    ad->OnAdFailedToPresentFullScreenContent = [alive = _alive, this](const AdError&) {
        if (!*alive)
            return;
        Queue([this] {
            Debug("Rewarded Interstitial failed to present.");
            SkipInLevel();
        });
        const bool loading = _isRewardedInterstitialAdLoading;
        _rewardedInterstitialAd.store(nullptr);
        if (!loading)
            RequestAndLoadRewardedInterstitialAd();
    };
    // Subscribed before it is held, so that a show can never find it without its handlers.
    _rewardedInterstitialAd.store(ad);
    // The ad is in the slot before this work clears the loading flag, so a show call in between
    // finds the ad and starts no second load.
    Queue([this] {
        Debug("RewardedInterstitialAd loaded");
        _isRewardedInterstitialAdLoading = false;
    });
}

void PrimaryAdController::OnRewardedInterstitialDismissed() {
    Debug("Rewarded Interstitial dismissed.");
    RouteRewardedAdOutcome(_rewardedInterstitialRewardEarned);
    _rewardedInterstitialRewardEarned = false;
    if (!_isRewardedInterstitialAdLoading)
        RequestAndLoadRewardedInterstitialAd();
}

bool PrimaryAdController::IsLoadedRewardInterstitialAd() const {
    // Being held is enough here: an ad enters the slot after a successful load and leaves it when
    // it closes or fails to present.
    return static_cast<bool>(_rewardedInterstitialAd);
}

void PrimaryAdController::ShowRewardedInterstitialAd() {
    if (auto ad = _rewardedInterstitialAd.load()) {
        MarkShowingAd();
        PrimaryAdService* service = Service();
        if (!service)
            return;
        service->Show(ad, [alive = _alive, this](const Reward& reward) {
            if (!*alive)
                return;
            // Set at once instead of in the queued work, so that a dismissal queued after it finds
            // the reward earned. The amount is copied for the log, so the queued work does not
            // need the Reward object.
            _rewardedInterstitialRewardEarned = true;
            Queue([this, amount = reward.amount] { Debug("User Rewarded: " + ShortestText(amount)); });
        });
        return;
    }
    Debug("Rewarded ad is not ready yet.");
    if (!_isRewardedInterstitialAdLoading)
        RequestAndLoadRewardedInterstitialAd();
}

}  // namespace ff

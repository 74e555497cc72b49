/*
 * Plays the part of an ad network: requests wait in a queue until their time comes, and
 * full-screen shows go to the overlay as house ads with a countdown. Tick advances the clock,
 * takes out the due requests, lets Outcome decide whether each load fills and runs its answer with
 * an error or null. Answers and shows hand the game's handlers to Raise, so these run on the
 * callback thread. A show holds _showing until the overlay reports the close, which keeps other
 * full-screen ads out. The mutex guards the queue, clock, fill overrides and request
 * configuration, but not the show state.
 */
#include "platform/services/PrimaryAdService.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/services/AdOverlay.h"

namespace ff {
namespace {

const AdError kNoFill{3, "No fill."};
const AdError kInvalidUnit{1, "Invalid ad unit identifier."};
const AdError kNotReady{4, "The ad is not ready to be shown."};
const AdError kAlreadyShown{5, "The ad has already been shown or is no longer available."};
const AdError kScreenBusy{6, "Another full-screen ad is on screen."};
const AdError kShowFailed{7, "The ad failed to show."};
// What each rewarded show grants; the game reads only that it was earned.
const Reward kReward{"coins", 10};
// What one app-open impression earned, in micro-units.
const AdValue kAppOpenValue{1500, "USD"};

}  // namespace

PrimaryAdService::PrimaryAdService(MainThreadExecutor& executor, AdOverlay& overlay, ServiceSettings settings)
    : _executor(executor), _overlay(overlay), _settings(std::move(settings)) {}

PrimaryAdService::~PrimaryAdService() {
    // Cleared only if it still points here, so destroying an older service does not unset its
    // successor.
    if (_current == this)
        _current = nullptr;
}

void PrimaryAdService::SetPauseOnBackground(bool pause) {
    _pauseOnBackground = pause;
}

void PrimaryAdService::SetRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(_mutex);
    _configuration = std::move(configuration);
}

RequestConfiguration PrimaryAdService::requestConfiguration() const {
    std::lock_guard lock(_mutex);
    return _configuration;
}

const std::string& PrimaryAdService::TestUnitId(AdFormat format) const {
    return _settings.primaryTestUnits[static_cast<size_t>(format)];
}

void PrimaryAdService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    InitializationStatus status;
    for (const auto& [adapter, ready] : _settings.primaryAdapters)
        status.adapters[adapter] = ready ? AdapterState::Ready : AdapterState::NotReady;
    std::lock_guard lock(_mutex);
    // Completion waits in the request queue like a load and takes the same latency. With isLoad
    // false, Tick skips Outcome, so Banner is a mere filler here and uses up no banner override.
    _requests.push_back({_now + _settings.loadLatencySeconds,
                         AdFormat::Banner,
                         {},
                         false,
                         [this, onComplete = std::move(onComplete), status](const AdError*) {
                             if (onComplete)
                                 Raise([onComplete, status] { onComplete(status); });
                         }});
}

void PrimaryAdService::Enqueue(AdFormat format, std::string adUnitId,
                               std::function<void(const AdError*)> answer, bool isLoad) {
    std::lock_guard lock(_mutex);
    // The due time is counted on _now, which only Tick advances: with a latency of 0.5, a request
    // made at 10.0 is answered by the first Tick that reaches 10.5.
    _requests.push_back(
        {_now + _settings.loadLatencySeconds, format, std::move(adUnitId), isLoad, std::move(answer)});
}

// Returns no error when the load fills. The override for the next load wins, then the one for all
// loads, then the check for an empty unit, then the format's setting. An empty unit ignores the
// override for all loads, so with SetFillAll(true) it still gives kInvalidUnit, but a next-load
// override applies even to it.
std::optional<AdError> PrimaryAdService::Outcome(AdFormat format, const std::string& adUnitId) {
    std::optional<bool> forced;
    {
        std::lock_guard lock(_mutex);
        // Taking the override also clears it, so it decides exactly one load.
        forced = std::exchange(_nextFill[static_cast<size_t>(format)], std::nullopt);
        if (!forced && !adUnitId.empty())
            forced = _fillAll;
    }
    if (forced)
        return *forced ? std::nullopt : std::optional(kNoFill);
    if (adUnitId.empty())
        return kInvalidUnit;
    if (!_settings.primaryFill[static_cast<size_t>(format)])
        return kNoFill;
    return std::nullopt;
}

void PrimaryAdService::Load(std::shared_ptr<InterstitialAd> ad, AdRequest) {
    std::string unit = ad->adUnitId;
    Enqueue(AdFormat::Interstitial, std::move(unit), [this, ad](const AdError* error) {
        // An ad destroyed while its load was waiting raises neither event.
        if (ad->destroyed)
            return;
        // Set before the event is raised, so that a handler of OnAdLoaded can show the ad straight
        // away.
        if (!error)
            ad->loaded = true;
        Raise([ad, failed = error != nullptr] {
            // The handler is looked up when the callback runs, not when the load is asked for.
            const auto& event = failed ? ad->OnAdFailedToLoad : ad->OnAdLoaded;
            if (event)
                event();
        });
    });
}

void PrimaryAdService::Show(const std::shared_ptr<InterstitialAd>& ad) {
    // An interstitial that cannot show raises no event at all.
    if (!ad || !ad->loaded || ad->destroyed || ScreenBusy())
        return;
    // Cleared before the forced failure is checked, so a show that fails this way still uses up
    // the load. One turned away because the screen is busy has returned already and leaves the ad
    // loaded.
    ad->loaded = false;
    if (TakeShowFailure(AdFormat::Interstitial))
        return;
    BeginShow(AdFormat::Interstitial, _settings.interstitialSeconds, false, {},
              [this, ad] { RaiseEvent(ad, &InterstitialAd::OnAdClosed); });
    RaiseEvent(ad, &InterstitialAd::OnAdOpening);
}

// Only marks the ad: an ad already on screen stays up, and a load still waiting finds the flag
// when it is answered.
void PrimaryAdService::Destroy(const std::shared_ptr<InterstitialAd>& ad) {
    if (!ad)
        return;
    ad->destroyed = true;
    ad->loaded = false;
}

void PrimaryAdService::Load(std::shared_ptr<RewardedAd> ad, AdRequest) {
    std::string unit = ad->adUnitId;
    Enqueue(AdFormat::Rewarded, std::move(unit), [this, ad](const AdError* error) {
        if (!error)
            ad->loaded = true;
        Raise([ad, failed = error != nullptr] {
            const auto& event = failed ? ad->OnAdFailedToLoad : ad->OnAdLoaded;
            if (event)
                event();
        });
    });
}

void PrimaryAdService::Show(const std::shared_ptr<RewardedAd>& ad) {
    if (!ad)
        return;
    // The exchange takes the load whatever follows, so unlike an interstitial, a rewarded ad
    // refused for a busy screen must be loaded again.
    const bool ready = ad->loaded.exchange(false);
    // The order matters: a forced failure is used up only by a show that would otherwise have gone
    // ahead.
    if (!ready || ScreenBusy() || TakeShowFailure(AdFormat::Rewarded)) {
        RaiseEvent(ad, &RewardedAd::OnAdFailedToShow);
        return;
    }
    BeginShow(
        AdFormat::Rewarded, _settings.rewardedSeconds, true,
        [this, ad] {
            Raise([ad] {
                if (ad->OnUserEarnedReward)
                    ad->OnUserEarnedReward(kReward);
            });
        },
        [this, ad] { RaiseEvent(ad, &RewardedAd::OnAdClosed); });
    RaiseEvent(ad, &RewardedAd::OnAdOpening);
}

template <class Ad>
void PrimaryAdService::LoadByUnit(AdFormat format, std::string adUnitId,
                                  std::function<void(std::shared_ptr<Ad>, const AdError*)> onLoaded) {
    // Copied because the unit is needed twice: here for the request, and moved into the answer,
    // where it names the ad that is created.
    std::string unit = adUnitId;
    Enqueue(format, std::move(unit),
            [this, adUnitId = std::move(adUnitId), onLoaded = std::move(onLoaded)](const AdError* error) {
                // The error is copied because the pointer refers to a local of Tick, which may be
                // gone by the time the callback runs.
                std::optional<AdError> failure = error ? std::optional(*error) : std::nullopt;
                Raise([onLoaded, failure, adUnitId] {
                    if (!onLoaded)
                        return;
                    // On failure the caller gets a null ad and an error that is valid only during
                    // the call; on success it gets a new ad and a null error.
                    if (failure)
                        onLoaded(nullptr, &*failure);
                    else
                        onLoaded(std::make_shared<Ad>(adUnitId), nullptr);
                });
            });
}

void PrimaryAdService::LoadRewardedInterstitial(std::string adUnitId, AdRequest,
                                                LoadedRewardedInterstitial onLoaded) {
    LoadByUnit<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, std::move(adUnitId),
                                       std::move(onLoaded));
}

void PrimaryAdService::Show(const std::shared_ptr<RewardedInterstitialAd>& ad,
                            std::function<void(const Reward&)> onEarned) {
    if (!ad)
        return;
    // Marked as shown before anything is checked, so each ad has a single attempt: one refused for
    // a busy screen reports kAlreadyShown if it is tried again.
    const bool again = ad->shown.exchange(true);
    if (again || ScreenBusy() || TakeShowFailure(AdFormat::RewardedInterstitial)) {
        // Tested in the same order as the condition above, so a repeated show reports
        // kAlreadyShown even while another ad is up, and kShowFailed is left for the forced
        // failure.
        const AdError error = again ? kAlreadyShown : ScreenBusy() ? kScreenBusy : kShowFailed;
        Raise([ad, error] {
            if (ad->OnAdFailedToPresentFullScreenContent)
                ad->OnAdFailedToPresentFullScreenContent(error);
        });
        return;
    }
    BeginShow(
        AdFormat::RewardedInterstitial, _settings.rewardedSeconds, true,
        [this, onEarned = std::move(onEarned)] {
            Raise([onEarned] {
                if (onEarned)
                    onEarned(kReward);
            });
        },
        [this, ad] { RaiseEvent(ad, &RewardedInterstitialAd::OnAdFullScreenContentClosed); });
    RaiseEvent(ad, &RewardedInterstitialAd::OnAdFullScreenContentOpened);
}

void PrimaryAdService::Load(std::shared_ptr<BannerView> banner, AdRequest) {
    std::string unit = banner->adUnitId;
    Enqueue(AdFormat::Banner, std::move(unit), [this, banner](const AdError* error) {
        if (banner->destroyed)
            return;
        if (!error) {
            // The latest banner to load takes over the strip; destroying an earlier one after that
            // no longer hides it.
            _bannerOnScreen = banner;
            _overlay.ShowBanner("AD  -  " + NextCard().title);
        }
        std::optional<AdError> failure = error ? std::optional(*error) : std::nullopt;
        Raise([banner, failure] {
            if (failure) {
                if (banner->OnAdFailedToLoad)
                    banner->OnAdFailedToLoad(*failure);
            } else if (banner->OnAdLoaded) {
                banner->OnAdLoaded();
            }
        });
    });
}

// Sets only the atomic flag. The strip disappears at the next Tick, through HideDestroyedBanner,
// which keeps overlay calls out of here.
void PrimaryAdService::Destroy(const std::shared_ptr<BannerView>& banner) {
    if (banner)
        banner->destroyed = true;
}

void PrimaryAdService::HideDestroyedBanner() {
    if (_bannerOnScreen && _bannerOnScreen->destroyed) {
        _bannerOnScreen.reset();
        _overlay.HideBanner();
    }
}

void PrimaryAdService::LoadAppOpen(std::string adUnitId, ScreenOrientation, AdRequest,
                                   LoadedAppOpen onLoaded) {
    LoadByUnit<AppOpenAd>(AdFormat::AppOpen, std::move(adUnitId), std::move(onLoaded));
}

void PrimaryAdService::Show(const std::shared_ptr<AppOpenAd>& ad) {
    if (!ad)
        return;
    const bool again = ad->shown.exchange(true);
    if (again || ad->destroyed || ScreenBusy() || TakeShowFailure(AdFormat::AppOpen)) {
        // A destroyed ad counts as no longer available and so shares the error of one already
        // shown.
        const AdError error = again || ad->destroyed ? kAlreadyShown
                              : ScreenBusy()         ? kScreenBusy
                                                     : kShowFailed;
        Raise([ad, error] {
            if (ad->OnAdFailedToPresentFullScreenContent)
                ad->OnAdFailedToPresentFullScreenContent(error);
        });
        return;
    }
    BeginShow(AdFormat::AppOpen, _settings.appOpenSeconds, false, {},
              [this, ad] { RaiseEvent(ad, &AppOpenAd::OnAdFullScreenContentClosed); });
    // Posted as one callback, so opened, impression and paid come in this order with no other
    // event between them.
    Raise([ad] {
        if (ad->OnAdFullScreenContentOpened)
            ad->OnAdFullScreenContentOpened();
        if (ad->OnAdImpressionRecorded)
            ad->OnAdImpressionRecorded();
        // The value is in millionths: 1500 stands for 0.0015 USD.
        if (ad->OnAdPaid)
            ad->OnAdPaid(kAppOpenValue);
    });
}

void PrimaryAdService::Destroy(const std::shared_ptr<AppOpenAd>& ad) {
    if (ad)
        ad->destroyed = true;
}

// Takes the usual request latency. The false passed for isLoad keeps Outcome away from the empty
// unit, so no banner override is used up.
void PrimaryAdService::OpenAdInspector(std::function<void(const AdError*)> onClosed) {
    // There is nothing to inspect on this platform beyond what the driver reports: the inspector
    // opens and is closed at once.
    Enqueue(
        AdFormat::Banner, {},
        [this, onClosed = std::move(onClosed)](const AdError*) {
            Raise([onClosed] {
                if (onClosed)
                    onClosed(nullptr);
            });
        },
        false);
}

void PrimaryAdService::ExecuteInUpdate(std::function<void()> action) {
    _executor.Post(std::move(action));
}

// Read when a load is answered, not when it is asked for, so it also decides a request already
// waiting. A second call before then replaces the first.
void PrimaryAdService::SetNextLoad(AdFormat format, bool fill) {
    std::lock_guard lock(_mutex);
    _nextFill[static_cast<size_t>(format)] = fill;
}

// An empty value removes the override and gives the decision back to the settings.
void PrimaryAdService::SetFillAll(std::optional<bool> fill) {
    std::lock_guard lock(_mutex);
    _fillAll = fill;
}

// Stays set until a show of this format gets past its other checks.
void PrimaryAdService::FailNextShow(AdFormat format) {
    _failNextShow[static_cast<size_t>(format)] = true;
}

bool PrimaryAdService::ScreenBusy() const {
    // One full-screen ad at a time, whichever network or the store put it up.
    return _showing || _overlay.showingAd() || _overlay.confirming();
}

bool PrimaryAdService::TakeShowFailure(AdFormat format) {
    return std::exchange(_failNextShow[static_cast<size_t>(format)], false);
}

// Counts everything still queued, so a waiting initialization or inspector call is included with
// the loads.
size_t PrimaryAdService::pendingRequests() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void PrimaryAdService::Tick(double realSeconds) {
    HideDestroyedBanner();
    // Due requests are moved out and answered after the lock is released, because Outcome takes
    // the same lock.
    std::vector<Request> due;
    {
        std::lock_guard lock(_mutex);
        // The 1e-9 in the comparison below absorbs rounding: ticks of 0.1 may add up to a hair
        // under a due time and still count as reaching it.
        _now += realSeconds;
        // Requests are answered in the order they were made (they all take the same time).
        auto split = std::stable_partition(_requests.begin(), _requests.end(),
                                           [this](const Request& r) { return r.due <= _now + 1e-9; });
        due.assign(std::make_move_iterator(_requests.begin()), std::make_move_iterator(split));
        _requests.erase(_requests.begin(), split);
    }
    for (Request& request : due) {
        std::optional<AdError> error =
            request.isLoad ? Outcome(request.format, request.adUnitId) : std::nullopt;
        // The pointer is good only for this call, so an answer that passes the error on has to
        // copy it.
        request.answer(error ? &*error : nullptr);
    }
}

void PrimaryAdService::BeginShow(AdFormat format, double seconds, bool rewarded,
                                 std::function<void()> onEarned, std::function<void()> onClosed) {
    // Indexed by the format's numeric value, so the labels must stay in the order of the AdFormat
    // enumerators. Both rewarded formats share one label.
    static constexpr std::array<const char*, kAdFormatCount> kLabels{
        "Banner", "Interstitial ad", "Rewarded ad", "Rewarded ad", "Welcome back"};
    _showing = format;
    _overlay.Show({kLabels[static_cast<size_t>(format)], NextCard(), seconds, rewarded, std::move(onEarned),
                   [this, onClosed = std::move(onClosed)] {
                       // Cleared, and the game resumed, before the closed event is raised, so a
                       // show requested by its handler does not find this one still in progress.
                       _showing.reset();
                       // The game comes back to the front: the platform reports the resume.
                       Application::SetPaused(false);
                       onClosed();
                   }});
    // The ad takes the screen: the platform reports the pause.
    Application::SetPaused(true);
}

HouseAd PrimaryAdService::NextCard() {
    // Returning early here also keeps the modulo below from dividing by zero.
    if (_settings.houseAds.empty())
        return {"FISTFALL", "Fight your way through the streets."};
    // One counter serves banners and full-screen ads alike, so the cards rotate across all
    // formats: with three cards the indices run 0, 1, 2, 0.
    return _settings.houseAds[_cards++ % _settings.houseAds.size()];
}

}  // namespace ff

/*
 * Simulates a video ad network on the overlay: initialise, load a placement, then show it, with
 * settings and one-off steering deciding each outcome. Initialisation and loads wait in _requests
 * for the latency and change the service's state when answered; show failures and completions wait
 * in _deliveries for the next Tick. The start of a show is the exception and is reported directly
 * from Show. The application stays paused from the start of a show until Ended runs.
 */
#include "platform/services/SecondaryAdService.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/services/AdOverlay.h"

namespace ff {

const char* ErrorName(VexaAdsInitializationError error) {
    switch (error) {
        case VexaAdsInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case VexaAdsInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VexaAdsInitializationError::Unknown:
            // Unknown and values outside the enum both end at the final return.
            break;
    }
    return "UNKNOWN";
}

const char* ErrorName(VexaAdsLoadError error) {
    switch (error) {
        case VexaAdsLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case VexaAdsLoadError::InternalError:
            return "INTERNAL_ERROR";
        case VexaAdsLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VexaAdsLoadError::NoFill:
            return "NO_FILL";
        case VexaAdsLoadError::Timeout:
            return "TIMEOUT";
        case VexaAdsLoadError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* ErrorName(VexaAdsShowError error) {
    switch (error) {
        case VexaAdsShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case VexaAdsShowError::NotReady:
            return "NOT_READY";
        case VexaAdsShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case VexaAdsShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VexaAdsShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case VexaAdsShowError::InternalError:
            return "INTERNAL_ERROR";
        case VexaAdsShowError::Unknown:
            break;
    }
    return "UNKNOWN";
}

SecondaryAdService::SecondaryAdService(AdOverlay& overlay, ServiceSettings settings)
    : _overlay(overlay), _settings(std::move(settings)) {}

SecondaryAdService::~SecondaryAdService() {
    if (_current == this)
        _current = nullptr;
}

void SecondaryAdService::Initialize(std::string gameId, bool testMode,
                                    VexaAdsInitializationListener* listener) {
    _gameId = std::move(gameId);
    _testMode = testMode;
    // Decided now from the settings and the identifier, but _initialized changes only when the
    // request is answered. A failed attempt also clears an earlier success.
    const bool succeeds = _settings.secondaryInitSucceeds && !_gameId.empty();
    _requests.push_back(
        {_now + _settings.loadLatencySeconds, listener, [this, listener, succeeds](bool listening) {
             _initialized = succeeds;
             // The listener is null or was forgotten while the request waited; the state above
             // changes all the same, but the captured pointer must not be used.
             if (!listening)
                 return;
             if (succeeds)
                 listener->OnInitializationComplete();
             else
                 listener->OnInitializationFailed(VexaAdsInitializationError::InvalidArgument,
                                                  "Initialization failed for the game identifier.");
         }});
}

// The most specific rule wins: one-off steering, then the setting for all placements, then the
// placement's own setting, then the default. Steering is erased as it is read, so call this once
// for each answered load.
bool SecondaryAdService::Fills(const std::string& placementId) {
    if (auto it = _nextFill.find(placementId); it != _nextFill.end()) {
        const bool fill = it->second;
        _nextFill.erase(it);
        return fill;
    }
    if (_fillAll)
        return *_fillAll;
    if (auto it = _settings.secondaryFill.find(placementId); it != _settings.secondaryFill.end())
        return it->second;
    return _settings.secondaryFillDefault;
}

bool SecondaryAdService::Rewarded(const std::string& placementId) const {
    const auto& rewarded = _settings.secondaryRewardedPlacements;
    return std::find(rewarded.begin(), rewarded.end(), placementId) != rewarded.end();
}

void SecondaryAdService::Load(std::string placementId, VexaAdsLoadListener* listener) {
    _requests.push_back(
        {_now + _settings.loadLatencySeconds, listener, [this, placementId, listener](bool listening) {
             // Checked when the answer is due, not when the load is requested. A load requested
             // right after Initialize has the same due time and is answered second, so it finds
             // the service ready. A load that fails here leaves the steering for the next one.
             if (!_initialized) {
                 if (listening)
                     listener->OnVexaAdsFailedToLoad(placementId, VexaAdsLoadError::InitializeFailed,
                                                     "The service is not initialised.");
                 return;
             }
             if (!Fills(placementId)) {
                 if (listening)
                     listener->OnVexaAdsFailedToLoad(placementId, VexaAdsLoadError::NoFill,
                                                     "No ad to show for " + placementId + ".");
                 return;
             }
             // Recorded even when nobody listens, so the placement can still be shown.
             _loaded.insert(placementId);
             if (listening)
                 listener->OnVexaAdsAdLoaded(placementId);
         }});
}

void SecondaryAdService::Show(std::string placementId, VexaAdsShowListener* listener) {
    // The inner call copies its values because it runs in a later Tick, after Show has returned.
    // Without a listener, Deliver drops it.
    auto fail = [&](VexaAdsShowError error, std::string message) {
        Deliver(listener, [listener, placementId, error, message] {
            listener->OnVexaAdsShowFailure(placementId, error, message);
        });
    };
    if (!_initialized)
        return fail(VexaAdsShowError::NotInitialized, "The service is not initialised.");
    // Tested before the load is used up, so a placement refused because the screen is busy can be
    // shown later without loading again.
    if (_showing || _overlay.showingAd() || _overlay.confirming())
        return fail(VexaAdsShowError::AlreadyShowing, "Another ad is on screen.");
    // Erasing uses up the load, so each show needs a new one, even when the steered failure below
    // follows. A placement that is not loaded keeps its steered failure for a later show.
    if (!_loaded.erase(placementId))
        return fail(VexaAdsShowError::NotReady, placementId + " is not loaded.");
    if (_failNextShow.erase(placementId))
        return fail(VexaAdsShowError::VideoPlayerError, "The video failed to play.");
    // Set before the listener hears of the start, so a Show made from that call is refused as
    // AlreadyShowing.
    _showing = placementId;
    // The cards take turns across all placements: with three house ads the shows use 0, 1, 2 and
    // then 0 again.
    const HouseAd card = _settings.houseAds.empty()
                             ? HouseAd{"FISTFALL", "Fight your way through the streets."}
                             : _settings.houseAds[_cards++ % _settings.houseAds.size()];
    const bool rewarded = Rewarded(placementId);
    _overlay.Show({rewarded ? "Rewarded video" : "Video ad",
                   card,
                   rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds,
                   rewarded,
                   {},
                   [this, placementId, listener] { Ended(placementId, listener, _overlay.earned()); }});
    // The start is heard before the pause it causes, so that the resume at the end of the video is
    // known to come back from the game's own ad.
    if (listener)
        listener->OnVexaAdsShowStart(placementId);
    Application::SetPaused(true);
}

void SecondaryAdService::Ended(const std::string& placementId, VexaAdsShowListener* listener,
                               bool watchedToEnd) {
    // The screen is released and the game resumed before the completion is queued, so by the time
    // the listener hears it another show can begin.
    _showing.reset();
    Application::SetPaused(false);
    // A video that is not rewarded can be closed only once it has played: it always completed.
    const bool completed = watchedToEnd || !Rewarded(placementId);
    // A rewarded video closed early reports Skipped, 0; one watched to the end reports Completed,
    // 1. The one-off _nextUnknown overrides either with 2 and clears itself.
    auto state = completed ? VexaAdsShowCompletionState::Completed : VexaAdsShowCompletionState::Skipped;
    if (std::exchange(_nextUnknown, false))
        state = VexaAdsShowCompletionState::Unknown;
    Deliver(listener, [listener, placementId, state] {
        listener->OnVexaAdsShowComplete(placementId, static_cast<int>(state));
    });
}

// Queues a call for the next Tick, so the listener is not called from inside Show or Ended. The
// flag passed to the call is ignored because a null listener is never queued.
void SecondaryAdService::Deliver(const void* listener, std::function<void()> call) {
    if (listener)
        _deliveries.push_back({_now, listener, [call = std::move(call)](bool) { call(); }});
}

// Compares plain addresses, so pass the same listener pointer that was registered. An object that
// inherits several listener roles can have a different address for each, and then each must be
// forgotten separately.
void SecondaryAdService::Forget(const void* listener) {
    auto gone = [listener](const Request& r) { return r.listener == listener; };
    // The answers stay queued so that loads still change the service's state; only the calls go.
    for (Request& r : _requests)
        if (gone(r))
            r.listener = nullptr;
    // Deliveries only call the listener and change no state, so they can be dropped whole.
    std::erase_if(_deliveries, gone);
}

void SecondaryAdService::SetNextLoad(const std::string& placementId, bool fill) {
    // Setting it again before a load is answered replaces the earlier choice.
    _nextFill[placementId] = fill;
}

void SecondaryAdService::FailNextShow(const std::string& placementId) {
    // Stays in force until a show of this placement gets past the other checks.
    _failNextShow.insert(placementId);
}

void SecondaryAdService::Tick(double realSeconds) {
    _now += realSeconds;
    // Taken out before the calls run, so whatever they queue waits for the next Tick.
    std::vector<Request> calls = std::exchange(_deliveries, {});
    // Moves the due requests to the front in the order they were made, which keeps an
    // initialisation ahead of the loads that follow it. With a latency of 2, requests made at 0,
    // 0.5 and 1 are due at 2, 2.5 and 3; at 2.5 the first two are taken.
    auto split = std::stable_partition(_requests.begin(), _requests.end(),
                                       [this](const Request& r) { return r.due <= _now + 1e-9; });
    std::vector<Request> due(std::make_move_iterator(_requests.begin()), std::make_move_iterator(split));
    // Removed before any answer runs, because an answer may call Load and grow _requests, which
    // would invalidate iterators into it.
    _requests.erase(_requests.begin(), split);
    // Show results go out before load answers, so a listener hears that a video ended before it
    // hears of loads due in the same Tick.
    for (Request& call : calls) call.answer(true);
    for (Request& request : due) request.answer(request.listener != nullptr);
}

}  // namespace ff

// The banner, the app-open ad and the pause handler of the primary network's controller.
#include "ads/AdManager.h"
#include "ads/PrimaryAdController.h"
#include "platform/log/Log.h"
#include "platform/services/PrimaryAdService.h"

namespace ff {

void PrimaryAdController::RequestBannerAd() {
    Debug("Requesting Banner Ad.");
    _isBannerLoading = true;
    PrimaryAdService* service = Service();
    if (!service)
        return;
    // The old view goes to the service for destruction before its handle is overwritten, after
    // which the controller could no longer reach it.
    if (auto previous = _bannerView.load())
        service->Destroy(previous);
    auto banner = std::make_shared<BannerView>(bannerId, AdSize::Standard(), AdPosition::Top);
    banner->OnAdLoaded = OnThread(&PrimaryAdController::OnBannerLoaded);
    auto failed = OnThread(&PrimaryAdController::OnBannerFailedToLoad);
    // OnThread handlers take no argument, so the error is dropped here.
    banner->OnAdFailedToLoad = [failed](const AdError&) { failed(); };
    banner->OnAdOpening = OnThread(&PrimaryAdController::OnBannerOpening);
    banner->OnAdClosed = OnThread(&PrimaryAdController::OnBannerClosed);
    // The handlers and the handle are in place before Load, since the service's thread may call
    // back before Load returns.
    _bannerView.store(banner);
    service->Load(banner, CreateAdRequest());
}

void PrimaryAdController::DestroyBannerAd() {
    // The handle is taken and emptied in one step, so a second call finds null and does not
    // destroy the same banner again.
    auto banner = _bannerView.exchange(nullptr);
    if (!banner)
        return;
    if (PrimaryAdService* service = Service())
        service->Destroy(banner);
}

void PrimaryAdController::OnBannerLoaded() {
    Debug("OnBannerLoaded");
    _isBannerLoading = false;
}

void PrimaryAdController::OnBannerFailedToLoad() {
    Debug("OnBannerFailedToLoad");
    _isBannerLoading = false;
}

void PrimaryAdController::OnBannerOpening() {
    Debug("OnBannerOpening");
}

void PrimaryAdController::OnBannerClosed() {
    Debug("OnBannerClosed");
}

void PrimaryAdController::RequestAndLoadAppOpenAd() {
    Debug("Requesting App Open Ad.");
    _isAppOpenAdLoading = true;
    PrimaryAdService* service = Service();
    if (!service)
        return;
    service->LoadAppOpen(appOpenId, ScreenOrientation::LandscapeLeft, CreateAdRequest(),
                         [alive = _alive, this](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
                             if (*alive)
                                 OnAppOpenLoaded(std::move(ad), error);
                         });
}

void PrimaryAdController::OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, const AdError* error) {
    if (error) {
        // The error becomes text now, as the pointer may not outlive this callback.
        Queue([this, text = error->ToString()] {
            Debug("AppOpenAd load failed, error: " + text);
            _isAppOpenAdLoading = false;
        });
        return;
    }
    Queue([this] {
        Debug("AppOpenAd loaded. Please background the app and return.");
        _isAppOpenAdLoading = false;
    });
    // Stored at once on the calling thread, while the loading flag is cleared later on the main
    // loop, so IsAppOpenAdHeld and IsAppOpenAdLoading can both be true for a moment.
    _appOpenAd.store(std::move(ad));
}

void PrimaryAdController::DropAppOpenAd() {
    if (auto ad = _appOpenAd.exchange(nullptr))
        if (PrimaryAdService* service = Service())
            service->Destroy(ad);
}

// Handlers set the atomic showing flag directly, so ShowAppOpenAd sees the change without waiting
// for the queue. Log lines and the drop are queued, which keeps the ad from being destroyed inside
// its own callback.
void PrimaryAdController::SubscribeAppOpen(AppOpenAd& ad) {
    ad.OnAdFullScreenContentClosed = [alive = _alive, this] {
        if (!*alive)
            return;
        _isShowingAppOpenAd = false;
        Queue([this] {
            Log::Write("AppOpenAd dismissed.");
            DropAppOpenAd();
        });
        // Fetches the ad for the next return, unless a load is already marked as under way.
        if (!_isAppOpenAdLoading)
            RequestAndLoadAppOpenAd();
    };
    ad.OnAdFailedToPresentFullScreenContent = [alive = _alive, this](const AdError& error) {
        if (!*alive)
            return;
        _isShowingAppOpenAd = false;
        Queue([this, message = error.message] {
            Debug("AppOpenAd present failed, error: " + message);
            DropAppOpenAd();
        });
        if (!_isAppOpenAdLoading)
            RequestAndLoadAppOpenAd();
    };
    ad.OnAdFullScreenContentOpened = [alive = _alive, this] {
        if (!*alive)
            return;
        _isShowingAppOpenAd = true;
        Queue([] { Log::Write("AppOpenAd presented."); });
    };
    ad.OnAdImpressionRecorded = [alive = _alive, this] {
        if (*alive)
            Queue([] { Log::Write("AppOpenAd recorded an impression."); });
    };
    ad.OnAdPaid = [alive = _alive, this](const AdValue& value) {
        if (!*alive)
            return;
        // The amount is logged in micros, undivided: 2500000 stands for 2.5 units of the currency.
        Queue([this, currency = value.currencyCode, amount = value.valueMicros] {
            Debug("AppOpenAd received a paid event. (currency: " + currency +
                  ", value: " + std::to_string(amount));
        });
    };
}

void PrimaryAdController::ShowAppOpenAd() {
    if (_isShowingAppOpenAd || _appOpenTime)
        return;
    // The cool-down starts whether or not an ad is held. A return at 0 s without one only requests
    // a load, a return at 10 s does nothing, and one after 15 s can show the loaded ad.
    _appOpenTime = true;
    CallLater("ResetAppOpenTime", kAppOpenCoolDownSeconds, [this] { ResetAppOpenTime(); });
    if (auto ad = _appOpenAd.load()) {
        SubscribeAppOpen(*ad);
        if (PrimaryAdService* service = Service())
            service->Show(ad);
        return;
    }
    if (!_isAppOpenAdLoading)
        RequestAndLoadAppOpenAd();
}

void PrimaryAdController::ResetAppOpenTime() {
    _appOpenTime = false;
}

void PrimaryAdController::OnApplicationPause(bool paused) {
    if (appOpenId.empty())
        return;
    // Closing one of the game's own ads also resumes the app, and that resume must not bring up an
    // app-open ad. It uses the flag up: the first resume clears it and stops here, the next
    // reaches ShowAppOpenAd. The pause that comes before leaves the flag set.
    if (AdManager::instance && AdManager::instance->isShowingAd && !paused) {
        AdManager::instance->isShowingAd = false;
        return;
    }
    if (!paused)
        ShowAppOpenAd();
}

}  // namespace ff

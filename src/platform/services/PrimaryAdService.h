#pragma once
// The stand-in for the primary network's ad SDK on this desktop game: initialisation, ad
// requests, interstitial, rewarded, rewarded interstitial, banner and app-open ads, the ad
// inspector and the main-thread executor. Every event and callback arrives on a thread of the
// service's own; requests are accepted from any thread, shows from the main loop. An ad shown is
// a house ad on the overlay, and the application is paused while it is on screen.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CallbackThread.h"
#include "platform/services/PrimaryAdHandles.h"
#include "platform/services/ServiceSettings.h"

namespace ff {

class AdOverlay;
class MainThreadExecutor;

class PrimaryAdService {
public:
    using LoadedRewardedInterstitial =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;
    using LoadedAppOpen = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    // The marker in a test device list that stands for every simulated device.
    static constexpr const char* kSimulatorDevice = "SIMULATOR";

    PrimaryAdService(MainThreadExecutor& executor, AdOverlay& overlay, ServiceSettings settings);
    ~PrimaryAdService();

    // The service the game's controller talks to; none in runs without services.
    static PrimaryAdService* Current() { return _current; }
    static void SetCurrent(PrimaryAdService* service) { _current = service; }

    void SetPauseOnBackground(bool pause);
    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;
    // `onComplete` is called once, on the callback thread.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    const std::string& TestUnitId(AdFormat format) const;

    // Each load is answered once: loaded or failed to load.
    void Load(std::shared_ptr<InterstitialAd> ad, AdRequest request);
    void Show(const std::shared_ptr<InterstitialAd>& ad);
    void Destroy(const std::shared_ptr<InterstitialAd>& ad);
    void Load(std::shared_ptr<RewardedAd> ad, AdRequest request);
    void Show(const std::shared_ptr<RewardedAd>& ad);
    void LoadRewardedInterstitial(std::string adUnitId, AdRequest request,
                                  LoadedRewardedInterstitial onLoaded);
    void Show(const std::shared_ptr<RewardedInterstitialAd>& ad, std::function<void(const Reward&)> onEarned);
    void Load(std::shared_ptr<BannerView> banner, AdRequest request);
    void Destroy(const std::shared_ptr<BannerView>& banner);
    void LoadAppOpen(std::string adUnitId, ScreenOrientation orientation, AdRequest request,
                     LoadedAppOpen onLoaded);
    void Show(const std::shared_ptr<AppOpenAd>& ad);
    void Destroy(const std::shared_ptr<AppOpenAd>& ad);
    void OpenAdInspector(std::function<void(const AdError*)> onClosed);
    // Runs `action` on the main loop during its next frame update, in queue order; any thread.
    void ExecuteInUpdate(std::function<void()> action);

    // Steering for tests and QA (main thread). The next load of `format` that is answered
    // succeeds or fails whatever the settings say; the next show of `format` fails.
    void SetNextLoad(AdFormat format, bool fill);
    void FailNextShow(AdFormat format);
    // Every load that is not steered one by one fills, or fails, whatever the settings say.
    void SetFillAll(std::optional<bool> fill);
    // Real time passes: requests that are due are answered on the callback thread.
    void Tick(double realSeconds);
    // Blocks until the callback thread has delivered everything posted so far.
    void WaitForCallbacks() { _thread.WaitIdle(); }
    size_t pendingRequests() const;
    std::optional<AdFormat> showing() const { return _showing; }
    bool pauseOnBackground() const { return _pauseOnBackground; }

private:
    struct Request {
        double due;
        AdFormat format;
        std::string adUnitId;
        // Initialisation and the inspector always answer; loads may fail.
        bool isLoad;
        // Called on the main loop with the outcome; raises the answer's events.
        std::function<void(const AdError*)> answer;
    };
    void Enqueue(AdFormat format, std::string adUnitId, std::function<void(const AdError*)> answer,
                 bool isLoad = true);
    std::optional<AdError> Outcome(AdFormat format, const std::string& adUnitId);
    void Raise(std::function<void()> event) { _thread.Post(std::move(event)); }
    // Raises one of an ad's events, if anyone listens to it, on the service's thread.
    template <class Ad>
    void RaiseEvent(std::shared_ptr<Ad> ad, std::function<void()> Ad::*event) {
        Raise([ad = std::move(ad), event] {
            if ((*ad).*event)
                ((*ad).*event)();
        });
    }
    // Loads an ad of a kind that exists only once loaded, and hands it, or the error, to
    // `onLoaded` on the service's thread.
    template <class Ad>
    void LoadByUnit(AdFormat format, std::string adUnitId,
                    std::function<void(std::shared_ptr<Ad>, const AdError*)> onLoaded);
    bool TakeShowFailure(AdFormat format);
    bool ScreenBusy() const;
    void BeginShow(AdFormat format, double seconds, bool rewarded, std::function<void()> onEarned,
                   std::function<void()> onClosed);
    HouseAd NextCard();
    void HideDestroyedBanner();

    static inline PrimaryAdService* _current = nullptr;
    MainThreadExecutor& _executor;
    AdOverlay& _overlay;
    const ServiceSettings _settings;
    mutable std::mutex _mutex;
    double _now = 0;
    std::vector<Request> _requests;
    std::array<std::optional<bool>, kAdFormatCount> _nextFill;
    std::optional<bool> _fillAll;
    RequestConfiguration _configuration;
    // Main thread only.
    std::array<bool, kAdFormatCount> _failNextShow{};
    std::optional<AdFormat> _showing;
    std::shared_ptr<BannerView> _bannerOnScreen;
    size_t _cards = 0;
    bool _pauseOnBackground = false;
    // Last: it stops, delivering what is left, before the rest goes.
    CallbackThread _thread;
};

}  // namespace ff

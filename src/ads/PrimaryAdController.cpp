/*
 * Brings the primary ad service up, starts the first load of each configured ad format, and takes
 * the controller down without leaving callbacks that reach it. Start settles the ids and the
 * request configuration, then initializes the service; the completion callback goes through Queue
 * to InitComplete on the main loop, which makes the first requests. Callbacks hold a shared copy
 * of _alive and test it before they touch the controller: OnThread wraps handlers that run
 * directly on the service's thread, Queue wraps work for the main loop. Without a service nothing
 * is requested or queued.
 */
#include "ads/PrimaryAdController.h"

#include "ads/AdManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/PrimaryAdService.h"

namespace ff {

FF_REGISTER_TYPE(PrimaryAdController)

void PrimaryAdController::Describe(TypeBuilder<PrimaryAdController>& t) {
    t.Field("appId", &PrimaryAdController::appId);
    t.Field("bannerId", &PrimaryAdController::bannerId);
    t.Field("interstitialId", &PrimaryAdController::interstitialId);
    t.Field("rewardedId", &PrimaryAdController::rewardedId);
    t.Field("appOpenId", &PrimaryAdController::appOpenId);
    t.Field("rewardedInterstitialId", &PrimaryAdController::rewardedInterstitialId);
    t.Field("debug", &PrimaryAdController::debug);
    t.Field("test", &PrimaryAdController::test);
    t.Property("IsBannerLoading", &PrimaryAdController::IsBannerLoading);
    t.Property("IsInterstitialLoading", &PrimaryAdController::IsInterstitialLoading);
    t.Property("IsRewardedAdLoading", &PrimaryAdController::IsRewardedAdLoading);
    t.Property("IsRewardedInterstitialAdLoading", &PrimaryAdController::IsRewardedInterstitialAdLoading);
    t.Property("IsAppOpenAdLoading", &PrimaryAdController::IsAppOpenAdLoading);
    t.Property("IsLoadedInterstitialAd", &PrimaryAdController::IsLoadedInterstitialAd);
    t.Property("IsLoadedRewardedAd", &PrimaryAdController::IsLoadedRewardedAd);
    t.Property("IsLoadedRewardInterstitialAd", &PrimaryAdController::IsLoadedRewardInterstitialAd);
    t.Property("IsAppOpenAdHeld", &PrimaryAdController::IsAppOpenAdHeld);
    t.Property("IsAppOpenCoolingDown", &PrimaryAdController::IsAppOpenCoolingDown);
    t.Operation("RequestBannerAd", &PrimaryAdController::RequestBannerAd);
    t.Operation("DestroyBannerAd", &PrimaryAdController::DestroyBannerAd);
    t.Operation("RequestAndLoadAppOpenAd", &PrimaryAdController::RequestAndLoadAppOpenAd);
    t.Operation("OnApplicationPause", &PrimaryAdController::OnApplicationPause);
    t.Operation("OpenAdInspector", &PrimaryAdController::OpenAdInspector);
    t.Operation("ShowInterstitialAd", &PrimaryAdController::ShowInterstitialAd);
    t.Operation("ShowRewardedAd", &PrimaryAdController::ShowRewardedAd);
    t.Operation("ShowRewardedInterstitialAd", &PrimaryAdController::ShowRewardedInterstitialAd);
}

void PrimaryAdController::OnCreate() {
    // A second controller registers nothing, so its _pauseHandler stays 0 and its OnDestroy leaves
    // the first one's registrations in place.
    if (instance)
        return;
    instance = this;
    PrimaryAdNetwork::SetCurrent(this);
    _pauseHandler = Application::AddPauseHandler([this](bool paused) { OnApplicationPause(paused); });
}

void PrimaryAdController::OnDestroy() {
    // Handlers already running on the service's thread finish before the controller goes.
    _alive->store(false);
    // The flag is cleared before the wait, so a handler that starts meanwhile returns at once and
    // only those already past the check hold things up.
    if (PrimaryAdService* service = Service())
        service->WaitForCallbacks();
    if (_pauseHandler)
        Application::RemovePauseHandler(_pauseHandler);
    if (instance == this)
        instance = nullptr;
    if (PrimaryAdNetwork::Current() == this)
        PrimaryAdNetwork::SetCurrent(nullptr);
}

PrimaryAdService* PrimaryAdController::Service() const {
    return PrimaryAdService::Current();
}

// Reads the atomic copy because `debug` is a plain bool that the main loop may change while the
// service's thread logs.
void PrimaryAdController::Debug(std::string_view line) const {
    if (_debugOnThread)
        Log::Write(line);
}

void PrimaryAdController::Queue(std::function<void()> action) {
    PrimaryAdService* service = Service();
    if (!service)
        return;
    // The flag is tested when the action runs, not when it is queued, so work still waiting when
    // the controller goes is dropped. The lambda shares ownership of the flag, which therefore
    // outlives the controller.
    service->ExecuteInUpdate([alive = _alive, action = std::move(action)] {
        if (*alive)
            action();
    });
}

// Unlike Queue, this runs the handler on whichever thread calls it, so a handler may touch only
// atomic state or pass its work on through Queue.
std::function<void()> PrimaryAdController::OnThread(void (PrimaryAdController::*handler)()) {
    return [alive = _alive, this, handler] {
        if (*alive)
            (this->*handler)();
    };
}

void PrimaryAdController::Update() {
    _debugOnThread = debug;
}

void PrimaryAdController::Start() {
    // Copied here as well as in Update, so lines logged before the first Update already follow
    // `debug`.
    _debugOnThread = debug;
    PrimaryAdService* service = Service();
    if (!service)
        return;
    // The ids must be replaced before Initialize, because InitComplete reads them to decide what
    // to load.
    if (test) {
        bannerId = service->TestUnitId(AdFormat::Banner);
        interstitialId = service->TestUnitId(AdFormat::Interstitial);
        rewardedId = service->TestUnitId(AdFormat::Rewarded);
        rewardedInterstitialId = service->TestUnitId(AdFormat::RewardedInterstitial);
        appOpenId = service->TestUnitId(AdFormat::AppOpen);
    }
    service->SetPauseOnBackground(true);
    RequestConfiguration configuration;
    configuration.testDeviceIds.push_back(PrimaryAdService::kSimulatorDevice);
    for (const char* device : kTestDevices) configuration.testDeviceIds.push_back(device);
    service->SetRequestConfiguration(std::move(configuration));
    service->Initialize([alive = _alive, this](const InitializationStatus& status) {
        if (*alive)
            HandleInitCompleteAction(status);
    });
}

void PrimaryAdController::HandleInitCompleteAction(const InitializationStatus& initstatus) {
    // The status is copied into the action, which runs later, when the callback's reference may be
    // gone.
    Queue([this, initstatus] { InitComplete(initstatus); });
}

void PrimaryAdController::InitComplete(const InitializationStatus& initstatus) {
    Debug("Initialization complete");
    for (const auto& [className, state] : initstatus.adapters) {
        if (state == AdapterState::NotReady)
            Log::Write("Adapter: " + className + " not ready.");
        else if (state == AdapterState::Ready)
            Log::Write("Adapter: " + className + " is initialized.");
    }
    // An empty id leaves its format out: with only bannerId and rewardedId set, two loads start
    // here.
    if (!bannerId.empty())
        RequestBannerAd();
    if (!interstitialId.empty())
        RequestAndLoadInterstitialAd();
    if (!rewardedId.empty())
        RequestAndLoadRewardedAd();
    if (!rewardedInterstitialId.empty())
        RequestAndLoadRewardedInterstitialAd();
    if (!appOpenId.empty())
        RequestAndLoadAppOpenAd();
}

void PrimaryAdController::OpenAdInspector() {
    Debug("Open Ad Inspector.");
    PrimaryAdService* service = Service();
    if (!service)
        return;
    service->OpenAdInspector([alive = _alive, this](const AdError* error) {
        if (!*alive)
            return;
        // A null error means the inspector closed normally. The message is copied because the
        // pointer may not outlive this callback.
        if (error)
            Queue([this, message = error->message] {
                Debug("Ad Inspector failed to open, error: " + message);
            });
        else
            Queue([this] { Debug("Ad Inspector closed."); });
    });
}

}  // namespace ff

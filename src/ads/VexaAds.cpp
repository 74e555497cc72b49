/*
 * Takes two ad placements through a cycle of load, show and load again, driven by the service's
 * callbacks. Start hands the object to the service, and successful initialisation starts the first
 * loads. A loaded callback raises the placement's flag and the start of a show lowers it; a show
 * call made while the flag is down loads an ad instead of showing one. Completion starts the next
 * load and, for the rewarded placement, also passes the outcome to the reward routing.
 */
#include "ads/VexaAds.h"

#include "ads/AdManager.h"
#include "ads/RewardRouting.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/SecondaryAdService.h"

namespace ff {

FF_REGISTER_TYPE(VexaAds)

void VexaAds::Describe(TypeBuilder<VexaAds>& t) {
    t.Field("debug", &VexaAds::debug);
    t.Field("testMode", &VexaAds::testMode);
    t.Field("appId", &VexaAds::appId);
    t.Field("videoAdId", &VexaAds::videoAdId);
    t.Field("rewardedVideoAdId", &VexaAds::rewardedVideoAdId);
    t.Property("IsLoadedVideoAd", &VexaAds::IsLoadedVideoAd);
    t.Property("IsLoadedRewardedVideo", &VexaAds::IsLoadedRewardedVideo);
    t.Operation("ShowVideoAd", &VexaAds::ShowVideoAd);
    t.Operation("ShowRewardedVideoAd", &VexaAds::ShowRewardedVideoAd);
}

void VexaAds::OnCreate() {
    // The first instance keeps both registrations; a later one returns without touching either and
    // so never becomes the current network while the first holds the slot.
    if (Instance)
        return;
    Instance = this;
    SecondaryAdNetwork::SetCurrent(this);
}

void VexaAds::OnDestroy() {
    if (SecondaryAdService* service = SecondaryAdService::Current()) {
        // The object has three listener bases, and each cast picks the one to withdraw.
        service->Forget(static_cast<VexaAdsInitializationListener*>(this));
        service->Forget(static_cast<VexaAdsLoadListener*>(this));
        service->Forget(static_cast<VexaAdsShowListener*>(this));
    }
    // Both slots are compared with this before they are cleared, so destroying an instance that
    // OnCreate turned away leaves the registered one in place.
    if (Instance == this)
        Instance = nullptr;
    if (SecondaryAdNetwork::Current() == this)
        SecondaryAdNetwork::SetCurrent(nullptr);
}

void VexaAds::Start() {
    if (SecondaryAdService* service = SecondaryAdService::Current())
        service->Initialize(appId, testMode, this);
}

void VexaAds::Debug(const std::string& line) const {
    if (debug)
        Log::Write(line);
}

void VexaAds::LoadVideoAd() {
    if (SecondaryAdService* service = SecondaryAdService::Current())
        service->Load(videoAdId, this);
}

void VexaAds::LoadRewardedVideoAd() {
    if (SecondaryAdService* service = SecondaryAdService::Current())
        service->Load(rewardedVideoAdId, this);
}

void VexaAds::ShowVideoAd() {
    if (!_isLoadedVideoAd)
        return LoadVideoAd();
    if (SecondaryAdService* service = SecondaryAdService::Current())
        service->Show(videoAdId, this);
}

void VexaAds::ShowRewardedVideoAd() {
    if (!_isLoadedRewardedVideoAd)
        return LoadRewardedVideoAd();
    if (SecondaryAdService* service = SecondaryAdService::Current())
        service->Show(rewardedVideoAdId, this);
}

void VexaAds::OnInitializationComplete() {
    Debug("VexaAds: Initialization Successful.");
    // Each placement is checked on its own, so one without an ID gets no initial load while the
    // other still does.
    if (!videoAdId.empty())
        LoadVideoAd();
    if (!rewardedVideoAdId.empty())
        LoadRewardedVideoAd();
}

void VexaAds::OnInitializationFailed(VexaAdsInitializationError, const std::string&) {
    Debug("VexaAds: Initialization Failed.");
}

void VexaAds::OnVexaAdsAdLoaded(const std::string& placementId) {
    // IsVideo compares with videoAdId alone, so any other ID is treated as the rewarded placement,
    // here and in the callbacks below.
    if (IsVideo(placementId)) {
        _isLoadedVideoAd = true;
        Debug("VexaAds: Video Ad Loaded.");
    } else {
        _isLoadedRewardedVideoAd = true;
        Debug("VexaAds: RewardedVideo Ad Loaded.");
    }
}

void VexaAds::OnVexaAdsFailedToLoad(const std::string& placementId, VexaAdsLoadError error,
                                    const std::string& message) {
    const char* what = IsVideo(placementId) ? "VexaAds: Video Ad Failed to Loaded, with error "
                                            : "VexaAds: RewardedVideo Ad Failed to Loaded, with error ";
    // There is no retry here. While the flag stays down, the next show call for this placement
    // starts another load.
    Debug(what + std::string(ErrorName(error)) + " and message " + message);
}

void VexaAds::OnVexaAdsShowStart(const std::string& placementId) {
    // Lowered as soon as the ad starts, so a second show call during playback asks for a load
    // rather than showing the same ad again.
    if (IsVideo(placementId))
        _isLoadedVideoAd = false;
    else
        _isLoadedRewardedVideoAd = false;
    if (AdManager::instance)
        AdManager::instance->isShowingAd = true;
}

void VexaAds::OnVexaAdsShowClick(const std::string&) {}

void VexaAds::OnVexaAdsShowFailure(const std::string& placementId, VexaAdsShowError error,
                                   const std::string& message) {
    const std::string detail = std::string(ErrorName(error)) + " and message " + message;
    if (IsVideo(placementId)) {
        Debug("VexaAds: VideoAdShowFailure to Loaded, with error " + detail);
        // A flag still up means the show failed before it started: the ad is given up and a new
        // one requested. If OnVexaAdsShowStart already lowered it, no load starts here.
        if (_isLoadedVideoAd) {
            _isLoadedVideoAd = false;
            LoadVideoAd();
        }
        return;
    }
    Debug("VexaAds: RewardedVideoAdShowFailure Failed to Loaded, with error " + detail);
    if (_isLoadedRewardedVideoAd) {
        _isLoadedRewardedVideoAd = false;
        LoadRewardedVideoAd();
    }
    // The screen that asked for this video waits for an outcome: it is one not earned.
    RouteRewardedAdOutcome(false);
}

void VexaAds::OnVexaAdsShowComplete(const std::string& placementId, int showCompletionState) {
    if (IsVideo(placementId)) {
        Debug("VexaAds: Video Ad ShowComplete.");
        LoadVideoAd();
        return;
    }
    Debug("VexaAds: RewardedVideo Ad ShowComplete");
    // The switch only chooses a log line. The outcome is decided by the comparison in the last
    // statement, so a state number outside the enum logs nothing extra and counts as not earned.
    switch (static_cast<VexaAdsShowCompletionState>(showCompletionState)) {
        case VexaAdsShowCompletionState::Skipped:
            Debug("VexaAds: RewardedVideo Skipped.");
            break;
        case VexaAdsShowCompletionState::Completed:
            Debug("VexaAds: RewardedVideo Completed.");
            break;
        case VexaAdsShowCompletionState::Unknown:
            Debug("VexaAds: RewardedVideo Completed with UnknownState.");
            break;
    }
    LoadRewardedVideoAd();
    RouteRewardedAdOutcome(showCompletionState == static_cast<int>(VexaAdsShowCompletionState::Completed));
}

}  // namespace ff

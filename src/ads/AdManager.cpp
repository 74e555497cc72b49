/*
 * Picks the network that shows each ad and spaces interstitials out in time. Every request looks
 * up the current networks afresh and passes over one that is null. Interstitial requests share
 * _interstitialTime, which ShowInterstitialAd sets and the ResetInterstitialTime sequence clears;
 * rewarded requests are not paced and differ only in which primary format they try first.
 */
#include "ads/AdManager.h"

#include "ads/PrimaryAdNetwork.h"
#include "ads/SecondaryAdNetwork.h"
#include "core/RunLongService.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ff {

FF_REGISTER_TYPE(AdManager)

void AdManager::Describe(TypeBuilder<AdManager>& t) {
    t.Field("isShowingAd", &AdManager::isShowingAd);
    t.Property("interstitialWindowOpen", &AdManager::interstitialWindowOpen);
    t.Property("IsRewardedAdAvailable", [](AdManager&) { return AdManager::IsRewardedAdAvailable(); });
    t.Operation("ShowInterstitialAd", &AdManager::ShowInterstitialAd);
    t.Operation("RewardedAdFirstRewardedVideo", &AdManager::RewardedAdFirstRewardedVideo);
    t.Operation("RewardedAdFirstRewardedInterstitial", &AdManager::RewardedAdFirstRewardedInterstitial);
}

void AdManager::OnCreate() {
    TakeRunLongSlot(*this, instance);
}

void AdManager::OnDestroy() {
    // A copy that never held the slot must leave the holder's pointer alone when it goes.
    if (instance == this)
        instance = nullptr;
}

void AdManager::ShowInterstitialAd() {
    if (_interstitialTime)
        return;
    PrimaryAdNetwork* primary = PrimaryAdNetwork::Current();
    if (primary && primary->IsLoadedInterstitialAd())
        primary->ShowInterstitialAd();
    else if (SecondaryAdNetwork* secondary = SecondaryAdNetwork::Current())
        secondary->ShowVideoAd();
    // The window opens even when neither network had an ad: after a call at 0 s, one at 10 s
    // returns at the top, and one after 15 s tries again.
    _interstitialTime = true;
    StartSequence(ResetInterstitialTime());
}

Sequence AdManager::ResetInterstitialTime() {
    co_await WaitRealSeconds{kInterstitialPacingSeconds};
    _interstitialTime = false;
}

// The last step does not check that the secondary's video is loaded; IsRewardedAdAvailable does,
// so callers can ask it first.
void AdManager::RewardedAdFirstRewardedVideo() {
    PrimaryAdNetwork* primary = PrimaryAdNetwork::Current();
    if (primary && primary->IsLoadedRewardedAd())
        primary->ShowRewardedAd();
    else if (primary && primary->IsLoadedRewardInterstitialAd())
        primary->ShowRewardedInterstitialAd();
    else if (SecondaryAdNetwork* secondary = SecondaryAdNetwork::Current())
        secondary->ShowRewardedVideoAd();
}

void AdManager::RewardedAdFirstRewardedInterstitial() {
    PrimaryAdNetwork* primary = PrimaryAdNetwork::Current();
    if (primary && primary->IsLoadedRewardInterstitialAd())
        primary->ShowRewardedInterstitialAd();
    else if (primary && primary->IsLoadedRewardedAd())
        primary->ShowRewardedAd();
    else if (SecondaryAdNetwork* secondary = SecondaryAdNetwork::Current())
        secondary->ShowRewardedVideoAd();
}

bool AdManager::IsRewardedAdAvailable() {
    const PrimaryAdNetwork* primary = PrimaryAdNetwork::Current();
    const SecondaryAdNetwork* secondary = SecondaryAdNetwork::Current();
    // Either primary format counts, because both rewarded methods fall back from one to the other.
    return (primary && (primary->IsLoadedRewardedAd() || primary->IsLoadedRewardInterstitialAd())) ||
           (secondary && secondary->IsLoadedRewardedVideo());
}

}  // namespace ff

/*
 * Keeps the wheel's state partly in the preference store and partly in memory. Update reads the
 * stored spin count each frame and shows either the start button or the ad button, the latter
 * ready or counting down. StarSpin draws a segment and remembers its prize, OnCollect pays that
 * prize once and uses up the spin, and SpinAdReward grants a new spin and stores the time until
 * which the ad button waits. Start reloads that time, so a wait carries on after a restart.
 */
#include "menus/SpinWheel.h"

#include <cstdio>
#include <cstdlib>

#include "ads/AdManager.h"
#include "core/Helper.h"
#include "effects/EffectController.h"
#include "effects/NumberEffect.h"
#include "menus/MenuManger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Locale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(SpinWheel)

namespace {
// An ad-granted spin holds the ad button back this long.
constexpr int kAdWaitMinutes = 30;

void SetActive(SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

// Gives null for an empty reference, which SetActive above ignores, so the two can be chained on
// buttons and texts that were not wired up.
template <typename T>
SceneObject* ObjectOf(const Ref<T>& component) {
    return component ? &component->object() : nullptr;
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button)
        button->interactable = interactable;
}

// Looked up through the menu at each use. Null means there is no menu, no effect object or no
// controller on it, and callers then skip the coin flight.
EffectController* SharedFlyIn() {
    SceneObject* effect = MenuManger::Instance ? MenuManger::Instance->effect.Get() : nullptr;
    return effect ? effect->GetComponent<EffectController>() : nullptr;
}

}  // namespace

// The strings are the registered names. Renaming a C++ member does not change them, and their
// spelling has to stay as whatever refers to them has it.
void SpinWheel::Describe(TypeBuilder<SpinWheel>& t) {
    t.Field("animator", &SpinWheel::animator);
    t.Field("audioSource", &SpinWheel::audioSource);
    t.Field("startSpinBtn", &SpinWheel::startSpinBtn);
    t.Field("adButton", &SpinWheel::adButton);
    t.Field("closeBtn", &SpinWheel::closeBtn);
    t.Field("coinTxtClaimPanel", &SpinWheel::coinTxtClaimPanel);
    t.Field("clamPanelBg", &SpinWheel::clamPanelBg);
    t.Field("startButtonShineEffect", &SpinWheel::startButtonShineEffect);
    t.Field("adButtonShineEffect", &SpinWheel::adButtonShineEffect);
    t.Field("adButtonIcon", &SpinWheel::adButtonIcon);
    t.Field("adButtonTimeTxt", &SpinWheel::adButtonTimeTxt);
    t.Field("adButtonNormalColor", &SpinWheel::adButtonNormalColor);
    t.Field("adButtonDisabledColor", &SpinWheel::adButtonDisabledColor);
    t.Operation("StarSpin", &SpinWheel::StarSpin);
    t.Operation("OnCollect", &SpinWheel::OnCollect);
    t.Operation("WatchAd", &SpinWheel::WatchAd);
    t.Operation("SpinAdReward", &SpinWheel::SpinAdReward);
}

// An index outside 0 to 9 gives an empty trigger here and a prize of 0 in PrizeOf. Segment 3, for
// example, pairs trigger "100" with a prize of 10000.
std::string_view SpinWheel::TriggerOf(int segment) {
    return segment >= 0 && segment < kSegments ? _values[static_cast<size_t>(segment)] : std::string_view();
}

int SpinWheel::PrizeOf(int segment) {
    return segment >= 0 && segment < kSegments ? _rewards[static_cast<size_t>(segment)] : 0;
}

// Works on the absolute value and writes the sign separately, so the remainders below are not
// negative. 1799 seconds gives "00:29:59"; from a full day on, the day count goes in front and the
// hours wrap at 24.
std::string SpinWheel::CountdownText(std::int64_t seconds) {
    const std::int64_t left = std::llabs(seconds);
    const long long days = left / 86400;
    char text[48];
    if (days > 0)
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", seconds < 0 ? "-" : "", days,
                      static_cast<long long>(left / 3600 % 24), static_cast<long long>(left / 60 % 60),
                      static_cast<long long>(left % 60));
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", seconds < 0 ? "-" : "",
                      static_cast<long long>(left / 3600), static_cast<long long>(left / 60 % 60),
                      static_cast<long long>(left % 60));
    return std::string(text).substr(0, 8);
}

void SpinWheel::OnCreate() {
    Instance = this;
}

void SpinWheel::OnDestroy() {
    // A newer wheel may already have registered itself; clearing without this test would take its
    // entry away.
    if (Instance == this)
        Instance = nullptr;
}

void SpinWheel::Start() {
    PreferenceStore& prefs = Engine::Current().prefs();
    // Only a missing key earns the free spin. A stored 0 means that the spin was used and must
    // survive a restart.
    if (!prefs.HasKey(Helper::PrefKeys::AvailableSpin))
        prefs.SetInt(Helper::PrefKeys::AvailableSpin, 1);
    if (!prefs.HasKey(Helper::PrefKeys::SpinAdWaitTime))
        return;
    // A wait that does not read is no wait: a wait that never ends would lock the ad button for good.
    if (auto after = Locale::ParseInvariant(prefs.GetString(Helper::PrefKeys::SpinAdWaitTime)))
        _afterTime = *after;
    else
        prefs.DeleteKey(Helper::PrefKeys::SpinAdWaitTime);
}

void SpinWheel::Update() {
    PreferenceStore& prefs = Engine::Current().prefs();
    // While a spin is left, the ad button is not touched, and a wait that is already running is
    // not shown.
    if (prefs.GetInt(Helper::PrefKeys::AvailableSpin) > 0) {
        SetActive(ObjectOf(startSpinBtn), true);
        return;
    }
    SetActive(ObjectOf(adButton), true);
    if (!prefs.HasKey(Helper::PrefKeys::SpinAdWaitTime)) {
        ShowAdReady();
        return;
    }
    const DateTime now = DeviceClock::Now();
    // Taken from the clock each frame rather than counted down, so time spent with the panel
    // inactive or the game closed counts too. With _afterTime at 12:30 and the clock at 12:10 this
    // is 1200, shown as "00:20:00".
    _calculatedTime = _afterTime.ToSeconds() - now.ToSeconds();
    ShowAdWaiting();
    // The key's presence is what marks a running wait. Once it is deleted, the next Update takes
    // the ShowAdReady branch.
    if (now > _afterTime)
        prefs.DeleteKey(Helper::PrefKeys::SpinAdWaitTime);
}

void SpinWheel::ShowAdReady() {
    SetInteractable(adButton, true);
    if (adButtonIcon)
        adButtonIcon->color = adButtonNormalColor;
    SetActive(adButtonShineEffect.Get(), true);
    SetAdButtonAnimating(true);
    SetActive(ObjectOf(adButtonTimeTxt), false);
}

void SpinWheel::ShowAdWaiting() {
    if (adButtonTimeTxt)
        adButtonTimeTxt->text = CountdownText(_calculatedTime);
    SetInteractable(adButton, false);
    SetActive(adButtonShineEffect.Get(), false);
    SetAdButtonAnimating(false);
    // A disabled Animator leaves the last scale it wrote, so the button is set back to full size
    // after its animation stops.
    if (adButton)
        adButton->transform().SetLocalScale(Vec3(1));
    SetActive(ObjectOf(adButtonTimeTxt), true);
    if (adButtonIcon)
        adButtonIcon->color = adButtonDisabledColor;
}

void SpinWheel::SetAdButtonAnimating(bool animating) {
    if (!adButton)
        return;
    if (auto* pulse = adButton->GetComponent<Animator>())
        pulse->SetEnabled(animating);
}

void SpinWheel::StarSpin() {
    // One draw decides both the animation trigger and the prize, which keeps the segment shown and
    // the amount paid paired.
    const int segment = Engine::Current().random().Range(0, kSegments);
    if (animator)
        animator->SetTrigger(TriggerOf(segment));
    if (audioSource)
        audioSource->Play();
    _totalReward = PrizeOf(segment);
    // Arms OnCollect for exactly one payment.
    _prizePending = true;
    if (coinTxtClaimPanel)
        if (auto* count = coinTxtClaimPanel->GetComponent<NumberEffect>())
            count->value = _totalReward;
    // The amount is left on the shared effect, where OnCollect reads it back for the coin flight.
    // A non-null result also means that MenuManger::Instance is set, so it can be used directly
    // below.
    if (EffectController* flyIn = SharedFlyIn()) {
        flyIn->totalCoins = _totalReward;
        flyIn->effectText = MenuManger::Instance->coinTxt;
    }
    // The stored spin count stays above 0 until the prize is collected, so Update keeps the start
    // button visible. Making it non-interactable is what blocks a second spin meanwhile.
    SetInteractable(startSpinBtn, false);
    SetActive(startButtonShineEffect.Get(), false);
    SetInteractable(closeBtn, false);
}

void SpinWheel::OnCollect() {
    // The collect button stays pressable while the claim panel hides: a second press of the same
    // prize must not pay it twice.
    if (!_prizePending)
        return;
    // Cleared before anything else happens, so a repeated call returns at the test above.
    _prizePending = false;
    EffectController* flyIn = SharedFlyIn();
    if (flyIn && clamPanelBg)
        flyIn->FlyCoinsFrom(*clamPanelBg, flyIn->totalCoins);
    if (clamPanelBg)
        if (auto* panel = clamPanelBg->GetComponent<Animator>())
            panel->SetTrigger("hide");
    SetInteractable(closeBtn, true);
    PreferenceStore& prefs = Engine::Current().prefs();
    // Pays from _totalReward and not from the effect's amount, so the prize arrives even when
    // there is no effect to show it.
    prefs.SetInt(Helper::PrefKeys::Cash,
                 math::SaturatingAdd(prefs.GetInt(Helper::PrefKeys::Cash), _totalReward));
    if (animator)
        animator->SetTrigger("null");
    // The spin is used up only now. From the next Update on, the ad button takes its turn.
    prefs.SetInt(Helper::PrefKeys::AvailableSpin, 0);
}

void SpinWheel::WatchAd() {
    if (AdManager::instance)
        AdManager::instance->RewardedAdFirstRewardedInterstitial();
}

void SpinWheel::SpinAdReward() {
    SetActive(ObjectOf(adButton), false);
    SetActive(startButtonShineEffect.Get(), true);
    SetInteractable(startSpinBtn, true);
    SetActive(ObjectOf(startSpinBtn), true);
    // The wait runs from the grant, not from the spin. A player who collects two minutes later
    // first sees about 28 minutes. The member serves the countdown in this session, the stored
    // text serves Start in the next.
    _afterTime = DeviceClock::Now().AddMinutes(kAdWaitMinutes);
    Engine::Current().prefs().SetString(Helper::PrefKeys::SpinAdWaitTime,
                                        Locale::FormatInvariant(_afterTime));
    Engine::Current().prefs().SetInt(Helper::PrefKeys::AvailableSpin, 1);
}

}  // namespace ff

/*
 * Keeps the number of collected keys in the preference store and turns keys into chest prizes.
 * AddKey raises the count and opens the panel at the third key; ButtonClick spends one key per
 * chest, stores the prize as cash and then starts the coin effect. When the last key is spent the
 * closed chests are frozen, and either the ad button appears or, if ChestAdReward has already run,
 * the panel closes by itself. Both icon lists are indexed by key, so the icon at index count - 1
 * belongs to the newest one.
 */
#include "menus/Chest.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "combat/DataScript.h"
#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "effects/EffectController.h"
#include "level/GameManager.h"
#include "menus/ChestButtonsData.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(Chest)

void Chest::Describe(TypeBuilder<Chest>& t) {
    t.Field("keys", &Chest::keys);
    t.Field("effects", &Chest::effects);
    t.Field("adButton", &Chest::adButton);
    t.Field("chestButtons", &Chest::chestButtons);
    t.Field("gamePlayKeys", &Chest::gamePlayKeys);
    t.Field("keyAddAnimation", &Chest::keyAddAnimation);
    t.Field("chestPanel", &Chest::chestPanel);
    t.Field("keyCollectSound", &Chest::keyCollectSound);
    t.Field("coinText", &Chest::coinText);
    t.Property("GetKeys", &Chest::GetKeys);
    t.Operation("AddKey", &Chest::AddKey);
    t.Operation("ButtonClick", &Chest::ButtonClick);
    t.Operation("OnChestOpen", &Chest::OnChestOpen);
    t.Operation("WatchAd", &Chest::WatchAd);
    t.Operation("ChestAdReward", &Chest::ChestAdReward);
    t.Operation("Close", &Chest::Close);
}

// The trigger name is hashed once here, and ButtonClick then passes the hash. The name must match
// the trigger in the closed chest's animator.
Chest::Chest() : _openHash(Animator::StringToHash("Open")) {}

void Chest::OnCreate() {
    Instance = this;
}

void Chest::OnDestroy() {
    // Another Chest may have registered itself before this one is destroyed; clearing without the
    // check would wipe out its entry.
    if (Instance == this)
        Instance = nullptr;
}

// Icons are only switched on here, so those beyond the stored count keep the state they were
// authored with. With two keys stored, icons 0 and 1 light up.
void Chest::Start() {
    for (int i = 0; i < GetKeys() && i < static_cast<int>(gamePlayKeys.size()); ++i)
        if (gamePlayKeys[static_cast<size_t>(i)])
            gamePlayKeys[static_cast<size_t>(i)]->SetActive(true);
}

int Chest::GetKeys() const {
    // A damaged or edited store must not index past the key icons.
    return std::clamp(Engine::Current().prefs().GetInt(Helper::PrefKeys::CollectedKey), 0, kMaxKeys);
}

// With two keys stored this is the icon at index 1. It is null when no key is held, the list is
// too short or the entry is empty, so callers must check.
SceneObject* Chest::GetGamePlayKey() const {
    const int index = GetKeys() - 1;
    if (index < 0 || index >= static_cast<int>(gamePlayKeys.size()))
        return nullptr;
    return gamePlayKeys[static_cast<size_t>(index)].Get();
}

void Chest::AddKey() {
    // The count is stored before any display work, so the key is kept even when no sound or icon
    // is set up.
    const int count = std::clamp(GetKeys() + 1, 0, kMaxKeys);
    Engine::Current().prefs().SetInt(Helper::PrefKeys::CollectedKey, count);
    if (keyAddAnimation)
        keyAddAnimation->SetActive(true);
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySound(keyCollectSound, 1);
    // The first and second key end here; the rest is the opening of the panel.
    if (count != kMaxKeys)
        return;
    // A panel closed with keys left and opened again shows all three, not only those it kept.
    for (const auto& key : keys)
        if (key)
            key->SetActive(true);
    // The panel's coin label starts from the balance, so the prizes roll up from what is held.
    if (coinText)
        coinText->text = CoinBalanceText();
    if (chestPanel)
        chestPanel->SetActive(true);
    if (GameManager::Instance)
        GameManager::Instance->isGame = false;
}

void Chest::WatchAd() {
    if (!AdManager::IsRewardedAdAvailable())
        return;
    // Set before the ad is requested, so the kind of reward is already on record whenever the ad
    // finishes.
    if (GameManager::Instance)
        GameManager::Instance->rewardType = GameManager::RewardType::Chest;
    if (AdManager::instance)
        AdManager::instance->RewardedAdFirstRewardedInterstitial();
}

void Chest::ButtonClick(ChestButtonsData* chest) {
    if (!chest || GetKeys() < 1)
        return;
    // The newest key is spent first: going from 3 to 2 gives index 2 and hides the third icon in
    // both lists. The guard above keeps this at 0 or more, so the cast to size_t cannot wrap.
    const int left = GetKeys() - 1;
    Engine::Current().prefs().SetInt(Helper::PrefKeys::CollectedKey, left);
    const auto spent = static_cast<size_t>(left);
    if (spent < keys.size() && keys[spent])
        keys[spent]->SetActive(false);
    if (spent < gamePlayKeys.size() && gamePlayKeys[spent])
        gamePlayKeys[spent]->SetActive(false);
    if (Animator* animator = chest->GetCloseChestAnimator())
        animator->SetTrigger(_openHash);
    // Without this a second press would spend another key on the same chest while it is opening.
    if (Button* button = chest->GetButton())
        button->SetEnabled(false);
    // Must come before FreezeClosedChests, which skips open chests; otherwise spending the last
    // key would stop this chest's own opening animation.
    chest->SetIsOpen(true);
    const int prize =
        _rewards[static_cast<size_t>(Engine::Current().random().Range(0, static_cast<int>(_rewards.size())))];
    PreferenceStore& prefs = Engine::Current().prefs();
    // The prize is stored before the coins fly, so it does not depend on an effect being available
    // or finishing.
    prefs.SetInt(Helper::PrefKeys::Cash, prefs.GetInt(Helper::PrefKeys::Cash) + prize);
    ShowPrize(*chest, prize);
    if (GetKeys() != 0)
        return;
    // The first time the keys run out the ad is offered. After a refill there is nothing more to
    // offer, so the panel closes after a short delay.
    if (!_adWatched) {
        if (adButton)
            adButton->SetActive(true);
        FreezeClosedChests();
    } else {
        FreezeClosedChests();
        CallLater("Close", 1, [this] { Close(); });
    }
}

void Chest::FreezeClosedChests() {
    for (const auto& chest : chestButtons) {
        if (!chest || chest->IsOpen())
            continue;
        if (Button* button = chest->GetButton())
            button->SetEnabled(false);
        if (Animator* animator = chest->GetCloseChestAnimator())
            animator->SetEnabled(false);
        // A stopped animator leaves the chest at whatever size it had reached, so the scale is set
        // back to 1.
        if (SceneObject* closed = chest->GetCloseChest())
            closed->transform().SetLocalScale(Vec3(1));
    }
}

// An active effect counts as in use, so the first inactive one is taken. If none is free no coins
// fly, but ButtonClick has already stored the prize.
void Chest::ShowPrize(const ChestButtonsData& chest, int coins) {
    for (const auto& effect : effects) {
        if (!effect || effect->activeSelf())
            continue;
        if (auto* flyIn = effect->GetComponent<EffectController>())
            flyIn->FlyCoinsFrom(chest.object(), coins);
        return;
    }
}

void Chest::OnChestOpen(ChestButtonsData* chest) {
    if (!chest)
        return;
    if (SceneObject* closed = chest->GetCloseChest())
        closed->SetActive(false);
    if (SceneObject* opened = chest->GetOpenChest())
        opened->SetActive(true);
    if (SceneObject* shine = chest->GetShine())
        shine->SetActive(true);
}

void Chest::ChestAdReward() {
    // From here on, running out of keys closes the panel instead of offering the ad. Nothing in
    // this class clears the flag, so it lasts as long as the component.
    _adWatched = true;
    Engine::Current().prefs().SetInt(Helper::PrefKeys::CollectedKey, kMaxKeys);
    for (const auto& chest : chestButtons) {
        if (!chest)
            continue;
        if (Button* button = chest->GetButton())
            button->SetEnabled(true);
        // FreezeClosedChests switched these animators off, and the opening needs them running
        // again.
        if (Animator* animator = chest->GetCloseChestAnimator())
            animator->SetEnabled(true);
    }
    for (const auto& key : keys)
        if (key)
            key->SetActive(true);
    if (adButton)
        adButton->SetActive(false);
}

// This only starts the hide animation; ChestPanelCloseEvent::OnClose switches the panel off.
// ButtonClick also gets here through its delayed call, so the click sound plays then too.
void Chest::Close() {
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->buttonClickSound);
    if (chestPanel)
        if (auto* animator = chestPanel->GetComponent<Animator>())
            animator->SetTrigger("hide");
}

}  // namespace ff

#include "menus/Chest.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "combat/DataScript.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Chest)

void Chest::Describe(TypeBuilder<Chest>& t) {
    t.Field("keys", &Chest::keys);
    t.Field("effects", &Chest::effects);
    t.Field("adButton", &Chest::adButton);
    t.Field("gamePlayKeys", &Chest::gamePlayKeys);
    t.Field("keyAddAnimation", &Chest::keyAddAnimation);
    t.Field("chestPanel", &Chest::chestPanel);
    t.Field("keyCollectSound", &Chest::keyCollectSound);
    t.Property("GetKeys", &Chest::GetKeys);
    t.Operation("AddKey", &Chest::AddKey);
    t.Operation("WatchAd", &Chest::WatchAd);
    t.Operation("ChestAdReward", &Chest::ChestAdReward);
    t.Operation("Close", &Chest::Close);
}

void Chest::OnCreate() { Instance = this; }

void Chest::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Chest::Start() {
    for (int i = 0; i < GetKeys() && i < static_cast<int>(gamePlayKeys.size()); ++i)
        if (gamePlayKeys[static_cast<size_t>(i)]) gamePlayKeys[static_cast<size_t>(i)]->SetActive(true);
}

int Chest::GetKeys() const { return Engine::Current().prefs().GetInt(Helper::PrefKeys::CollectedKey); }

SceneObject* Chest::GetGamePlayKey() const {
    const int index = GetKeys() - 1;
    if (index < 0 || index >= static_cast<int>(gamePlayKeys.size())) return nullptr;
    return gamePlayKeys[static_cast<size_t>(index)].Get();
}

void Chest::AddKey() {
    const int count = std::clamp(GetKeys() + 1, 0, kMaxKeys);
    Engine::Current().prefs().SetInt(Helper::PrefKeys::CollectedKey, count);
    if (keyAddAnimation) keyAddAnimation->SetActive(true);
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(keyCollectSound, 1);
    if (count != kMaxKeys) return;
    if (chestPanel) chestPanel->SetActive(true);
    if (GameManager::Instance) GameManager::Instance->isGame = false;
}

void Chest::WatchAd() {
    if (!AdManager::IsRewardedAdAvailable()) return;
    if (GameManager::Instance) GameManager::Instance->rewardType = GameManager::RewardType::Chest;
    if (AdManager::instance) AdManager::instance->RewardedAdFirstRewardedInterstitial();
}

void Chest::ChestAdReward() {
    _adWatched = true;
    Engine::Current().prefs().SetInt(Helper::PrefKeys::CollectedKey, kMaxKeys);
    for (const auto& key : keys)
        if (key) key->SetActive(true);
    if (adButton) adButton->SetActive(false);
}

void Chest::Close() {
    if (DataScript::Instance) SoundManager::PlayClick(DataScript::Instance->buttonClickSound);
    if (chestPanel)
        if (auto* animator = chestPanel->GetComponent<Animator>()) animator->SetTrigger("hide");
}

}  // namespace ff

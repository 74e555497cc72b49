#include "ads/RewardRouting.h"

#include "core/Helper.h"
#include "level/GameManager.h"
#include "menus/Chest.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace ff {

void RouteRewardedAdOutcome(bool earned) {
    const std::string scene = Engine::Current().scenes().activeSceneName();
    if (scene == Helper::Scenes::MainMenu) {
        // The spin wheel takes main-menu rewards; until it is part of the menu there is no receiver.
        if (earned) Log::Write("rewarded ad earned in the main menu: no spin wheel to receive it");
        return;
    }
    if (scene != Helper::Scenes::Levels) return;
    GameManager* match = GameManager::Instance;
    if (!match) return;
    if (!earned) {
        match->onSkipAd();
        return;
    }
    if (match->rewardType == GameManager::RewardType::Chest) {
        if (Chest::Instance) Chest::Instance->ChestAdReward();
    } else if (match->rewardType == GameManager::RewardType::Player) {
        match->RewardPlayer();
    }
}

}  // namespace ff

/*
 * Turns the end of a rewarded ad into at most one game call, chosen by the active scene, the
 * earned flag and, in a level, the match's reward type; if the receiver does not exist, the
 * outcome is dropped.
 */
#include "ads/RewardRouting.h"

#include "core/Helper.h"
#include "level/GameManager.h"
#include "menus/Chest.h"
#include "menus/SpinWheel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ff {

void RouteRewardedAdOutcome(bool earned) {
    const std::string scene = Engine::Current().scenes().activeSceneName();
    if (scene == Helper::Scenes::MainMenu) {
        if (earned && SpinWheel::Instance)
            SpinWheel::Instance->SpinAdReward();
        return;
    }
    if (scene != Helper::Scenes::Levels)
        return;
    GameManager* match = GameManager::Instance;
    if (!match)
        return;
    // Tested before the reward type, so a skip is reported whatever that type is.
    if (!earned) {
        match->onSkipAd();
        return;
    }
    if (match->rewardType == GameManager::RewardType::Chest) {
        if (Chest::Instance)
            Chest::Instance->ChestAdReward();
    } else if (match->rewardType == GameManager::RewardType::Player) {
        match->RewardPlayer();
    }
}

}  // namespace ff

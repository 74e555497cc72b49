/*
 * Applies damage to the player and acts on two thresholds, kPowerShotHealth and zero. ApplyDamage
 * checks them in turn, so one blow can both offer the power shot and lead to Fall. AddHealth is
 * the way back, clearing isDead after a revival.
 */
#include "combat/PlayerHealth.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "combat/DataScript.h"
#include "level/GameManager.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(PlayerHealth)

void PlayerHealth::Describe(TypeBuilder<PlayerHealth>& t) {
    t.Field("isDead", &PlayerHealth::isDead);
    t.Property("powerShotOffered", [](PlayerHealth& h) { return h._oneTime; });
    t.Operation("AddHealth", &PlayerHealth::AddHealth);
}

void PlayerHealth::Start() {
    GameManager* match = GameManager::Instance;
    if (!match)
        return;
    HealthImage = match->playerHealthImage;
    HealthPercentageText = match->playerHealthPercentageTxt;
    if (match->playerNameTxt)
        match->playerNameTxt->text = name;
}

void PlayerHealth::ApplyDamage(int damage) {
    UpdateHealth(damage);
    if (health > kPowerShotHealth)
        return;
    // _oneTime is not cleared here, so healing from 45 to 95 and dropping to 40 again does not
    // show the button twice.
    if (!_oneTime) {
        _oneTime = true;
        if (GameManager::Instance && GameManager::Instance->powerShotBtn)
            GameManager::Instance->powerShotBtn->SetActive(true);
    }
    if (health > 0)
        return;
    Fall();
}

void PlayerHealth::Fall() {
    if (auto* animator = GetComponent<Animator>())
        animator->CrossFade("Dead", 0.01f);
    isDead = true;
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->playerDeathSound);
    GameManager* match = GameManager::Instance;
    if (!match)
        return;
    // With no rewarded ad to offer, the level fails at once; otherwise both game flags are cleared
    // while the panel is up.
    if (!AdManager::IsRewardedAdAvailable()) {
        match->LevelFailed();
        return;
    }
    match->isGame = false;
    match->isGameStarted = false;
    if (match->rewardedAdPanel)
        match->rewardedAdPanel->SetActive(true);
}

void PlayerHealth::AddHealth(int amount) {
    // The sum is made in long long so a large amount cannot overflow int; 90 plus 20 gives 110,
    // clamped to 100.
    health = static_cast<int>(std::clamp<long long>(static_cast<long long>(health) + amount, 0, 100));
    UpdateHealth(0);
    isDead = false;
}

}  // namespace ff

/*
 * Runs the revive countdown as a sequence started on activation, which ends by failing the level
 * and triggering the hide animation. The button can cut it short through _countdown, the handle
 * kept from the start, and asks for a rewarded ad instead.
 */
#include "level/TimeScript.h"

#include "ads/AdManager.h"
#include "combat/DataScript.h"
#include "level/GameManager.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(TimeScript)

void TimeScript::Describe(TypeBuilder<TimeScript>& t) {
    t.Field("text", &TimeScript::text);
    t.Field("animator", &TimeScript::animator);
    t.Operation("OnButtonClick", &TimeScript::OnButtonClick);
}

void TimeScript::OnActivate() {
    _countdown = StartSequence(Countdown());
}

Sequence TimeScript::Countdown() {
    _hash = Animator::StringToHash("hide");
    for (const char* shown : {"00 : 06", "00 : 05", "00 : 04", "00 : 03", "00 : 02", "00 : 01"}) {
        if (text)
            text->text = shown;
        // Six labels of one second each plus the two seconds on "00 : 00" make the eight.
        co_await WaitRealSeconds{1};
    }
    if (text)
        text->text = "00 : 00";
    co_await WaitRealSeconds{2};
    if (GameManager::Instance)
        GameManager::Instance->LevelFailed();
    if (animator)
        animator->SetTrigger(_hash);
}

void TimeScript::OnButtonClick() {
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->buttonClickSound);
    // Without an available ad the click changes nothing beyond its sound, and the countdown runs
    // on.
    if (!AdManager::IsRewardedAdAvailable())
        return;
    if (GameManager* match = GameManager::Instance) {
        match->isGame = false;
        match->isGameStarted = false;
        match->rewardType = GameManager::RewardType::Player;
    }
    // Stopped before the ad is requested, so this countdown cannot fail the level while the ad
    // plays.
    StopSequence(_countdown);
    if (AdManager::instance)
        AdManager::instance->RewardedAdFirstRewardedVideo();
}

}  // namespace ff

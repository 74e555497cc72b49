/*
 * Works out at Start, from the stored claim day, whether a reward is due, and pays it when
 * claimed. A claim made yesterday continues the run at the stored step, one made today leaves the
 * panel as it is, and anything else begins again at step 0. ClaimBtn stores the day, the cash and
 * the following step, then has the panel close after a delay. Until the claim _index is the step
 * that is due, afterwards the next one, so work on the current tile has to come before it
 * advances.
 */
#include "menus/DailyReward.h"

#include <string>

#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "effects/EffectController.h"
#include "menus/MenuManger.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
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

FF_REGISTER_TYPE(DailyReward)

namespace {
// The panel closes this long (game time) after a claim, once the coins have landed.
constexpr double kCloseDelay = 3;

void EnableAnimator(SceneObject* object, bool enabled) {
    if (!object)
        return;
    if (auto* animator = object->GetComponent<Animator>())
        animator->SetEnabled(enabled);
}

// Written in the device locale's form, which is the form ReadClaimDate tries first.
void StoreClaimDate(const DateTime& day) {
    Engine::Current().prefs().SetString(Helper::PrefKeys::DailyRewardClamDate, Locale::Device().Format(day));
}

}  // namespace

void DailyReward::Describe(TypeBuilder<DailyReward>& t) {
    t.Field("dailyRewardPanel", &DailyReward::dailyRewardPanel);
    t.Field("clamBtn", &DailyReward::clamBtn);
    t.Field("coinTxt", &DailyReward::coinTxt);
    t.Field("dailyRewardData", &DailyReward::dailyRewardData);
    t.Operation("ClaimBtn", &DailyReward::ClaimBtn);
    t.Operation("CloseBtn", &DailyReward::CloseBtn);
    // ClaimBtn schedules this operation by name without passing a callback, so the two strings
    // must stay identical.
    t.Operation("ClosePanelOnClam", &DailyReward::ClosePanelOnClam);
}

std::optional<DateTime> DailyReward::ReadClaimDate() {
    const std::string stored = Engine::Current().prefs().GetString(Helper::PrefKeys::DailyRewardClamDate);
    // The device locale goes first because claims are written with it: a day such as 3/4 could
    // otherwise come back with day and month swapped.
    if (auto day = Locale::Device().Parse(stored))
        return day;
    return Locale::ParseInvariant(stored);
}

// Step 2 pays 300; step 6 is past the end and pays 0.
int DailyReward::RewardOf(int step) {
    return step >= 0 && step < static_cast<int>(_dailyRewards.size())
               ? _dailyRewards[static_cast<size_t>(step)]
               : 0;
}

void DailyReward::Start() {
    PreferenceStore& prefs = Engine::Current().prefs();
    // The time of day is dropped, so the comparisons below go by calendar day and not by 24 hours
    // passed.
    dtToday = DeviceClock::Now().Date();
    // The first run counts as the day after a claim, so it opens on the ladder's first step.
    if (!prefs.HasKey(Helper::PrefKeys::DailyRewardClamDate))
        StoreClaimDate(dtToday.AddDays(-1));
    // A claim day that no longer reads counts as long ago: step 0 is due, and the claim rewrites it.
    const std::optional<DateTime> claimed = ReadClaimDate();
    if (claimed && claimed->AddDays(1) == dtToday) {
        previousDate = claimed->AddDays(1);
        ContinueRun();
        return;
    }
    // Today's reward has been taken. CommonInStart is not reached, so nothing opens the panel.
    if (claimed && *claimed == dtToday) {
        previousDate = *claimed;
        return;
    }
    // The stored step stays as it was until a claim overwrites it. Without a claim the old day
    // still fails both checks, so the next start lands here again.
    _index = 0;
    CommonInStart();
}

void DailyReward::ContinueRun() {
    const int stored = Engine::Current().prefs().GetInt(Helper::PrefKeys::DailyRewardIndex);
    // A stored step outside 0 to 5 falls back to the first one, which keeps the tile and reward
    // lookups in range.
    _index = stored >= 0 && stored < static_cast<int>(_dailyRewards.size()) ? stored : 0;
    // With step 2 due, tiles 0 and 1 are coloured and ticked here, and tile 2 is coloured below
    // without its tick, which ClaimBtn adds.
    for (int i = 0; i < _index && i < static_cast<int>(dailyRewardData.size()); ++i) {
        DailyRewardData& tile = dailyRewardData[static_cast<size_t>(i)];
        if (tile.image)
            tile.image->color = tile.enableSprite;
        if (tile.checkMark)
            tile.checkMark->SetActive(true);
    }
    if (_index < static_cast<int>(dailyRewardData.size())) {
        DailyRewardData& due = dailyRewardData[static_cast<size_t>(_index)];
        if (due.image)
            due.image->color = due.enableSprite;
    }
    CommonInStart();
}

void DailyReward::CommonInStart() {
    if (dailyRewardPanel)
        dailyRewardPanel->SetActive(true);
    if (coinTxt)
        coinTxt->text = CoinBalanceText();
    if (MenuManger::Instance && MenuManger::Instance->coinParticles)
        MenuManger::Instance->coinParticles->SetActive(true);
}

void DailyReward::ClaimBtn() {
    // Read before _index moves on, so the payout matches the tile being ticked.
    const int reward = RewardOf(_index);
    if (_index < static_cast<int>(dailyRewardData.size())) {
        SceneObject* check = dailyRewardData[static_cast<size_t>(_index)].checkMark.Get();
        if (check)
            check->SetActive(true);
        EnableAnimator(check, true);
    }
    // This is the day read in Start, so a panel opened before midnight and claimed after it counts
    // for the day it was opened.
    StoreClaimDate(dtToday);
    // The panel stays up for the closing delay, and a second press in that time would claim the
    // next step as well.
    LockClaimButton();
    // Has to run before _index advances, because the coins start from the tile at _index.
    FlyCoins(reward);
    PreferenceStore& prefs = Engine::Current().prefs();
    // A balance close to the integer limit stops at the maximum instead of wrapping to a negative
    // number.
    prefs.SetInt(Helper::PrefKeys::Cash, math::SaturatingAdd(prefs.GetInt(Helper::PrefKeys::Cash), reward));
    // After step 5, the 600 coin day, the ladder wraps to 0, so a seventh day in a row pays 100
    // again.
    _index = _index + 1 > 5 ? 0 : _index + 1;
    prefs.SetInt(Helper::PrefKeys::DailyRewardIndex, _index);
    CallLater("ClosePanelOnClam", kCloseDelay);
}

void DailyReward::LockClaimButton() {
    if (!clamBtn)
        return;
    clamBtn->interactable = false;
    SceneObject& button = clamBtn->object();
    if (!button.children().empty())
        button.children().front()->SetActive(false);
    EnableAnimator(&button, false);
    // With its animator off the button would keep the size it had at that moment, so it is set
    // back to 1.
    button.transform().SetLocalScale(Vec3(1));
}

// Display only: without a menu, effect or tile no coins fly, and ClaimBtn still pays the reward.
void DailyReward::FlyCoins(int reward) {
    MenuManger* menu = MenuManger::Instance;
    SceneObject* effect = menu ? menu->effect.Get() : nullptr;
    auto* controller = effect ? effect->GetComponent<EffectController>() : nullptr;
    if (!controller || _index >= static_cast<int>(dailyRewardData.size()))
        return;
    const Image* tile = dailyRewardData[static_cast<size_t>(_index)].image.Get();
    if (tile)
        controller->FlyCoinsFrom(tile->object(), reward, coinTxt.Get());
}

// Closing without a claim stores nothing, so the reward is still due if the menu starts again the
// same day.
void DailyReward::CloseBtn() {
    if (MenuManger::Instance && SoundManager::Instance)
        SoundManager::Instance->PlaySound(MenuManger::Instance->GetButtonClickSound(), 1);
    if (dailyRewardPanel)
        dailyRewardPanel->SetActive(false);
}

void DailyReward::ClosePanelOnClam() {
    EnableAnimator(dailyRewardPanel.Get(), true);
}

}  // namespace ff

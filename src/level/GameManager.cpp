/*
 * Steers a match through a few shared flags and one countdown. Start or StartGame selects the
 * level and places the fighter, and StartClock then sets _time, which TimeCalculation lowers while
 * isGame is set. Cleared groups pass through IsLastEnemy and ActivateNextEnemy, and the match ends
 * in LevelComplete or LevelFailed. The panel handlers take a button number, and those that leave
 * the level go through LoadScene, which holds the load until ActivateLoadingScene releases it.
 * Scene references are mostly tested before use, so a level may leave many of them unset.
 */
#include "level/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "ads/AdManager.h"
#include "combat/DataScript.h"
#include "combat/PlayerHealth.h"
#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "effects/NumberEffect.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "menus/LinkToast.h"
#include "menus/Loading.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Debugger.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(GameManager)

const int GameManager::Show = Animator::StringToHash("Show");

namespace {

constexpr double kStarFirstWait = 0.7;
constexpr double kStarStepWait = 0.3;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void SetText(const Ref<Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

// Gives null both for an unset object and for one without an animator, so callers need a single
// test.
Animator* AnimatorOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<Animator>() : nullptr;
}

// "{0:00}:{1:00}": at least two digits each, a leading minus for a negative number.
std::string ClockText(int minutes, int seconds) {
    // Two 32-bit numbers of up to 11 characters each, the colon and the terminator need 24 bytes,
    // so 32 leaves room.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}

}  // namespace

// The strings are the names by which members are reached from outside the class. "TimeCalculation"
// is also passed to CallRepeating and CancelCalls, so renaming it here means changing it there
// too.
void GameManager::Describe(TypeBuilder<GameManager>& t) {
    t.Field("players", &GameManager::players);
    t.Field("player", &GameManager::player);
    t.Field("introductionPanel", &GameManager::introductionPanel);
    t.Field("gamePlayPanel", &GameManager::gamePlayPanel);
    t.Field("pausePanel", &GameManager::pausePanel);
    t.Field("levelCompletePanel", &GameManager::levelCompletePanel);
    t.Field("levelFailedPanel", &GameManager::levelFailedPanel);
    t.Field("rateUsPanel", &GameManager::rateUsPanel);
    t.Field("rewardedAdPanel", &GameManager::rewardedAdPanel);
    t.Field("missionTitleTxt", &GameManager::missionTitleTxt);
    t.Field("missionDescriptionTxt", &GameManager::missionDescriptionTxt);
    t.Field("playerNameTxt", &GameManager::playerNameTxt);
    t.Field("playerHealthImage", &GameManager::playerHealthImage);
    t.Field("playerHealthPercentageTxt", &GameManager::playerHealthPercentageTxt);
    t.Field("enemyNameTxt", &GameManager::enemyNameTxt);
    t.Field("enemyHealthImage", &GameManager::enemyHealthImage);
    t.Field("enemyHealthPercentageTxt", &GameManager::enemyHealthPercentageTxt);
    t.Field("blackOutImg", &GameManager::blackOutImg);
    t.Field("blackInImg", &GameManager::blackInImg);
    t.Field("gamePlayScoreTxt", &GameManager::gamePlayScoreTxt);
    t.Field("gamePlayTimeTxt", &GameManager::gamePlayTimeTxt);
    t.Field("cutSceneUi", &GameManager::cutSceneUi);
    t.Field("powerShotBtn", &GameManager::powerShotBtn);
    t.Field("levelScoreTxt", &GameManager::levelScoreTxt);
    t.Field("timeBonusTxt", &GameManager::timeBonusTxt);
    t.Field("totalScoreTxt", &GameManager::totalScoreTxt);
    t.Field("enableStar1", &GameManager::enableStar1);
    t.Field("enableStar2", &GameManager::enableStar2);
    t.Field("enableStar3", &GameManager::enableStar3);
    t.Field("timeReason", &GameManager::timeReason);
    t.Field("rateUsUrl", &GameManager::rateUsUrl);
    t.Field("failReasonTxt", &GameManager::failReasonTxt);
    t.Field("knockOutReason", &GameManager::knockOutReason);
    t.Field("allLevelsBeatenPanel", &GameManager::allLevelsBeatenPanel);
    t.Field("powerPunchCameraParent", &GameManager::powerPunchCameraParent);
    t.Field("punchLastShotCameraParent", &GameManager::punchLastShotCameraParent);
    t.Field("kickLastShotCameraParent", &GameManager::kickLastShotCameraParent);
    t.Field("victoryCamera", &GameManager::victoryCamera);
    t.Field("koImg", &GameManager::koImg);
    t.Field("vignetteImg", &GameManager::vignetteImg);
    t.Field("damageImageAnimator", &GameManager::damageImageAnimator);
    t.Field("isGame", &GameManager::isGame);
    t.Field("isGameStarted", &GameManager::isGameStarted);
    t.Field("isLastObject", &GameManager::isLastObject);
    t.Field("isActionCameraActive", &GameManager::isActionCameraActive);
    t.Field("isLevelOver", &GameManager::isLevelOver);
    t.Field("pass", &GameManager::pass);
    t.Field("arrow", &GameManager::arrow);
    t.Field("rewardType", &GameManager::rewardType);
    t.Property("remainingTime", &GameManager::remainingTime);
    t.Operation("StartGame", &GameManager::StartGame);
    t.Operation("LevelComplete", &GameManager::LevelComplete);
    t.Operation("LevelFailed", &GameManager::LevelFailed);
    t.Operation("IntroductionPanel", &GameManager::IntroductionPanel);
    t.Operation("GamePlayPanel", &GameManager::GamePlayPanel);
    t.Operation("PausePanel", &GameManager::PausePanel);
    t.Operation("LevelCompletePanel", &GameManager::LevelCompletePanel);
    t.Operation("LevelFailedPanel", &GameManager::LevelFailedPanel);
    t.Operation("RateUsPanel", &GameManager::RateUsPanel);
    t.Operation("ShowVignetteEffect", &GameManager::ShowVignetteEffect);
    t.Operation("HideVignetteEffect", &GameManager::HideVignetteEffect);
    t.Operation("ActivateLoadingScene", &GameManager::ActivateLoadingScene);
    t.Operation("ActivateNextEnemy", &GameManager::ActivateNextEnemy);
    t.Operation("RewardPlayer", &GameManager::RewardPlayer);
    t.Operation("onSkipAd", &GameManager::onSkipAd);
    t.Operation("TimeCalculation", &GameManager::TimeCalculation);
}

void GameManager::OnCreate() {
    Instance = this;
}

void GameManager::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void GameManager::Start() {
    SetText(gamePlayScoreTxt, CoinBalanceText());
    SetActive(blackOutImg, true);
    // The level is selected before LevelData::Instance is read for the texts below and for the
    // spawn point in SpawnPlayer; keep this order.
    if (LevelManager::Instance)
        LevelManager::Instance->LevelSelection();
    if (LevelData* level = LevelData::Instance) {
        SetText(missionTitleTxt, level->title);
        // Text first, so that a typewriter starting on activation sees the new text.
        SetText(missionDescriptionTxt, level->description);
        if (missionDescriptionTxt)
            missionDescriptionTxt->object().SetActive(true);
    }
    SpawnPlayer();
}

void GameManager::Update() {
    // A development aid: Z stops in an attached debugger and changes nothing in play.
    if (Input* input = Input::Current(); input && input->GetKeyDown(KeyCode::Z)) {
        Log::Write("debug break requested");
        Debugger::Break();
    }
}

// Places the chosen fighter at the level's player point. When the templates or the point are not
// there yet, it leaves player unset, so a later call can still succeed.
void GameManager::SpawnPlayer() {
    // Both the first frame and the cut-scene's end may ask; the level has one fighter.
    if (player || players.empty() || !LevelData::Instance || !LevelData::Instance->playerPoint)
        return;
    int index = Engine::Current().prefs().GetInt(Helper::PrefKeys::SelectedCharacter);
    // A damaged or hand-edited store must not take the level down: it gets the first fighter.
    if (index < 0 || index >= static_cast<int>(players.size()) || !players[static_cast<size_t>(index)])
        index = 0;
    // The index may just have been reset to 0, and that slot can be empty as well; then no fighter
    // is spawned. With three templates, a stored 7 becomes 0.
    if (!players[static_cast<size_t>(index)])
        return;
    const Transform& at = LevelData::Instance->playerPoint->transform();
    player = Spawn(*players[static_cast<size_t>(index)], at.position(), at.rotation());
}

// Reloads the full level time and asks for a first tick without delay, then one each second.
// Without level data the time is 0, so the first tick already ends the level unless an action
// camera is active.
void GameManager::StartClock() {
    _time = LevelData::Instance ? LevelData::Instance->time : 0;
    CallRepeating("TimeCalculation", 0, 1);
}

// Sets isGame but not isGameStarted: the clock runs while the enemy bar stays hidden until
// StartGame or RewardPlayer sets the second flag.
void GameManager::IntroductionPanel(int btn) {
    if (btn != 1)
        return;
    Click();
    SetActive(introductionPanel, false);
    SetActive(arrow, true);
    SetActive(gamePlayPanel, true);
    isGame = true;
    StartClock();
}

// Repeats the level selection made in Start, but SpawnPlayer keeps a fighter that is already
// there. Setting isGameStarted is what lets the enemy bar appear.
void GameManager::StartGame() {
    SetActive(blackOutImg, true);
    if (LevelManager::Instance)
        LevelManager::Instance->LevelSelection();
    SpawnPlayer();
    SetActive(gamePlayPanel, true);
    isGame = true;
    isGameStarted = true;
    StartClock();
}

// Draws first and counts down afterwards: 125 shows 02:05 and leaves 124. The tick that shows
// 00:01 brings _time to 0 and fails the level, so 00:00 appears only when a finisher delays the
// end or the level starts without time.
void GameManager::TimeCalculation() {
    _mint = _time / 60;
    _sec = _time % 60;
    // A finisher can hold the time-out off past zero; the clock then rests at 00:00.
    SetText(gamePlayTimeTxt, ClockText(std::max(_mint, 0), std::max(_sec, 0)));
    // The repeating call goes on while isGame is off, so a pause keeps _time as it is and the
    // countdown resumes from there.
    if (!isGame)
        return;
    --_time;
    // While an action camera is active _time may fall to -1, -2 and so on; the first counting tick
    // after it ends then fails the level.
    if (_time > 0 || isActionCameraActive)
        return;
    // Must be set before LevelFailed, which reads it to choose the reason text.
    _timedOut = true;
    LevelFailed();
    CancelCalls("TimeCalculation");
}

void GameManager::LevelFailed() {
    isGame = false;
    isLevelOver = true;
    isGameStarted = false;
    // Every way to lose but the clock is a fall: a knock-out, an expired or declined revive.
    SetText(failReasonTxt, _timedOut ? timeReason : knockOutReason);
    SetActive(levelFailedPanel, true);
    SetActive(gamePlayPanel, false);
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->levelFailedSound);
}

// Clearing isGame first freezes _time, from which the stars and the bonus are both worked out. The
// reward is written to the preferences here at once, so it does not depend on the count-up effects
// or the star sequence finishing.
void GameManager::LevelComplete() {
    isGame = false;
    isLevelOver = true;
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->battleEndSound);
    SetActive(levelCompletePanel, true);
    SetActive(gamePlayPanel, false);
    PreferenceStore& prefs = Engine::Current().prefs();
    prefs.SetInt(Helper::PrefKeys::LevelUnlockKey(prefs.GetInt(Helper::PrefKeys::Level)), 1);
    // RecordBestStars replaces this level number with the level manager's own when there is one,
    // and writes only when the new result beats the stored one.
    RecordBestStars(prefs.GetInt(Helper::PrefKeys::Level), StarsWon());
    StartSequence(EnableStars());
    const int score = LevelData::Instance ? LevelData::Instance->levelScore : 0;
    // Seconds the clock ran below zero under a finisher are no bonus, and never a penalty.
    const int bonus = std::max(_time, 0);
    ShowCountUp(levelScoreTxt, score);
    ShowCountUp(timeBonusTxt, bonus);
    // Each second left is worth one point: a score of 500 with 42 seconds left shows 500, 42 and
    // 542, and adds 542 to the stored cash. The saturating sums keep a very large balance from
    // overflowing.
    ShowCountUp(totalScoreTxt, math::SaturatingAdd(score, bonus));
    prefs.SetInt(Helper::PrefKeys::Cash, math::SaturatingAdd(prefs.GetInt(Helper::PrefKeys::Cash),
                                                             math::SaturatingAdd(score, bonus)));
    HideVignetteEffect();
}

// Hands the number to the label's effect before enabling it, so the effect starts with the right
// value. A label without a NumberEffect keeps its text.
void GameManager::ShowCountUp(const Ref<Text>& label, int value) {
    if (!label)
        return;
    if (auto* effect = label->object().GetComponent<NumberEffect>()) {
        effect->value = value;
        effect->SetEnabled(true);
    }
}

// Waits in real seconds, so the time scale does not delay the stars. Three stars appear about 0.7,
// 1.0 and 1.3 seconds after the start. StarsWon never gives less than 1, so the first star needs
// no test.
Sequence GameManager::EnableStars() {
    co_await WaitRealSeconds{kStarFirstWait};
    // Worked out again after the wait; it matches the recorded result because _time stands still
    // while isGame is off.
    const int stars = StarsWon();
    SetActive(enableStar1, true);
    if (stars >= 2) {
        co_await WaitRealSeconds{kStarStepWait};
        SetActive(enableStar2, true);
    }
    if (stars >= 3) {
        co_await WaitRealSeconds{kStarStepWait};
        SetActive(enableStar3, true);
    }
}

// Pauses in two ways: a time scale of 0 halts game time, and clearing isGame stops the countdown.
// PausePanel undoes the first for any button, but the second only for button 2.
void GameManager::GamePlayPanel(int btn) {
    if (btn != 1)
        return;
    Click();
    if (AdManager::instance)
        AdManager::instance->ShowInterstitialAd();
    SetActive(pausePanel, true);
    Engine::Current().clock().SetTimeScale(0);
    isGame = false;
}

void GameManager::PausePanel(int btn) {
    Click();
    // The clock belongs to the engine rather than to this scene, so the scale is restored before
    // any load; a scale of 0 would otherwise outlast the level.
    Engine::Current().clock().SetTimeScale(1);
    switch (btn) {
        case 1:
            LoadScene(Helper::Scenes::MainMenu);
            break;
        case 2:
            SetActive(pausePanel, false);
            isGame = true;
            break;
        case 3:
            LoadScene(Helper::Scenes::Levels);
            break;
        default:
            break;
    }
}

// Buttons 1 to 3 only change scene. Button 4 goes through NextLevel, which first stores the
// following level's number or, after the last level, shows a panel instead of loading.
void GameManager::LevelCompletePanel(int btn) {
    Click();
    switch (btn) {
        case 1:
            LoadScene(Helper::Scenes::MainMenu);
            break;
        case 2:
            LoadScene(Helper::Scenes::Levels);
            break;
        case 3:
            LoadScene(Helper::Scenes::LevelSelection);
            break;
        case 4:
            NextLevel();
            break;
        default:
            break;
    }
}

void GameManager::LevelFailedPanel(int btn) {
    Click();
    switch (btn) {
        case 1:
            LoadScene(Helper::Scenes::MainMenu);
            break;
        case 2:
            LoadScene(Helper::Scenes::Levels);
            break;
        default:
            break;
    }
}

// Both answers lead back to the level-complete panel; only button 1 opens the link first. Other
// numbers just play the click.
void GameManager::RateUsPanel(int btn) {
    Click();
    if (btn != 1 && btn != 2)
        return;
    if (btn == 1)
        LinkToast::Open(rateUsUrl);
    SetActive(rateUsPanel, false);
    SetActive(levelCompletePanel, true);
}

// Leaves the level in two steps: the destination is noted in Loading::Scene, and the loading scene
// is loaded but held back while the black-in image is shown. The switch waits until
// ActivateLoadingScene is called.
void GameManager::LoadScene(std::string_view scene) {
    Loading::Scene = std::string(scene);
    _asyncOperation = Engine::Current().scenes().LoadSceneAsync(std::string(Helper::Scenes::Loading));
    _asyncOperation->allowSceneActivation = false;
    SetActive(blackInImg, true);
}

void GameManager::ActivateLoadingScene() {
    if (AdManager::instance)
        AdManager::instance->ShowInterstitialAd();
    // Null until LoadScene has run, in which case there is nothing to release.
    if (_asyncOperation)
        _asyncOperation->allowSceneActivation = true;
}

void GameManager::ShowVignetteEffect() {
    SetActive(vignetteImg, true);
}

void GameManager::HideVignetteEffect() {
    if (Animator* animator = AnimatorOf(vignetteImg))
        animator->SetTrigger(Show);
}

// Besides an empty group, this needs the arrow to be hidden, because ActivateNextEnemy shows it
// when handing over to a further group.
bool GameManager::IsLastEnemy() {
    const int count = LevelData::Instance ? LevelData::Instance->EnemyCount() : 0;
    if (count > 0)
        return false;
    if (arrow && arrow->activeInHierarchy())
        return false;
    // Two bodies of the final group that fall in one frame each ask; the level is won once.
    if (AllGroupsHandedOver())
        return false;
    Log::Write("enemy group cleared: " + std::to_string(count) + " enemies left");
    return true;
}

// Raises pass before using it, so child 0 of the enemies' parent is never activated here. With
// three passes, the first two calls activate children 1 and 2, and the third makes pass 3 and
// plays the victory. From then on AllGroupsHandedOver holds, which makes IsLastEnemy answer false.
void GameManager::ActivateNextEnemy() {
    ++pass;
    LevelData* level = LevelData::Instance;
    if (!level || pass >= level->passes) {
        if (Animator* animator = AnimatorOf(player))
            animator->CrossFade("Victory", 0.25f);
        return;
    }
    // Hides the enemy bar until the next fight starts; isGame is untouched, so the clock keeps
    // counting between groups.
    isGameStarted = false;
    SetActive(arrow, true);
    if (level->pointsParent)
        if (SceneObject* next = level->pointsParent->child(0))
            next->SetActive(true);
    if (level->enemiesParent)
        if (SceneObject* group = level->enemiesParent->child(static_cast<size_t>(pass)))
            group->SetActive(true);
    SetActive(gamePlayPanel, true);
    HideVignetteEffect();
}

bool GameManager::AllGroupsHandedOver() const {
    const LevelData* level = LevelData::Instance;
    return level && pass >= level->passes;
}

void GameManager::ShowVictoryCamera() {
    if (!victoryCamera || !player)
        return;
    const Transform& at = player->transform();
    // Moved before it is activated, so the camera never shows a view from its old place.
    victoryCamera->transform().SetPositionAndRotation(at.position(), at.rotation());
    victoryCamera->SetActive(true);
}

// Revives the fighter and puts the flags back to a running fight. The clock is not restarted:
// after a knock-out, the repeating tick picks up again from the time that was left.
void GameManager::RewardPlayer() {
    if (player)
        if (auto* health = player->GetComponent<PlayerHealth>())
            health->AddHealth(100);
    if (Animator* animator = AnimatorOf(player))
        animator->CrossFade("StandUp", 0.25f);
    if (Animator* panel = AnimatorOf(rewardedAdPanel))
        panel->SetTrigger("hide");
    isGame = true;
    isGameStarted = true;
    isLevelOver = false;
}

// Declining counts as a loss only when the ad was offered for the player's revival; for the other
// reward types nothing happens, and the panel is left alone too.
void GameManager::onSkipAd() {
    if (rewardType != RewardType::Player)
        return;
    if (Animator* panel = AnimatorOf(rewardedAdPanel))
        panel->SetTrigger("hide");
    LevelFailed();
}

void GameManager::Click() {
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->buttonClickSound);
}

}  // namespace ff

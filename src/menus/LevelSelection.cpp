/*
 * Prepares the level list from the stored unlocks and stars, scrolls it towards the newest
 * unlocked level and starts the way out. Leaving takes two steps: a click begins loading the next
 * scene with activation held back and shows a black overlay, and ActivateScene or
 * ActivateSceneBack later lets the scene take over. Both ways out share _operation, which holds
 * the load begun last.
 */
#include "menus/LevelSelection.h"

#include <cmath>

#include "ads/AdManager.h"
#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "menus/LevelButtonData.h"
#include "menus/Loading.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/math/Math.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(LevelSelection)

namespace {
constexpr float kScrollRate = 2;
constexpr float kScrollCloseEnough = 0.1f;
}  // namespace

void LevelSelection::Describe(TypeBuilder<LevelSelection>& t) {
    t.Field("blackout", &LevelSelection::blackout);
    t.Field("blackIn", &LevelSelection::blackIn);
    t.Field("blackInBack", &LevelSelection::blackInBack);
    t.Field("coinText", &LevelSelection::coinText);
    t.Field("levelButtons", &LevelSelection::levelButtons);
    t.Field("scrollbar", &LevelSelection::scrollbar);
    t.Field("scrollbarValues", &LevelSelection::scrollbarValues);
    t.Field("clickSound", &LevelSelection::clickSound);
    t.Property("Move", &LevelSelection::Move, &LevelSelection::SetMove);
    t.Property("currentLevel", &LevelSelection::currentLevel);
    t.Operation("OnLevelButtonClick", &LevelSelection::OnLevelButtonClick);
    t.Operation("Back", &LevelSelection::Back);
    t.Operation("ActivateScene", &LevelSelection::ActivateScene);
    t.Operation("ActivateSceneBack", &LevelSelection::ActivateSceneBack);
}

void LevelSelection::Start() {
    _move = true;
    if (blackout)
        blackout->SetActive(true);
    PreferenceStore& prefs = Engine::Current().prefs();
    // On a fresh store no unlock key exists, and without this one not a single level could be
    // played.
    if (!prefs.HasKey(Helper::PrefKeys::LevelUnlockKey(0)))
        prefs.SetInt(Helper::PrefKeys::LevelUnlockKey(0), 1);
    LevelUnlock();
    if (coinText)
        coinText->text = CoinBalanceText();
}

void LevelSelection::LevelUnlock() {
    PreferenceStore& prefs = Engine::Current().prefs();
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        if (prefs.GetInt(Helper::PrefKeys::LevelUnlockKey(static_cast<int>(i))) != 1)
            continue;
        if (levelButtons[i]) {
            levelButtons[i]->Unlock();
            // Unlock keys count from 0 but star keys from 1: the button at index 4 reads unlock
            // key 4 and star key 5.
            levelButtons[i]->ShowStars(
                prefs.GetInt(Helper::PrefKeys::LevelStarsKey(static_cast<int>(i) + 1)));
        }
        _currentLevel = static_cast<int>(i);
    }
    // Turns the last unlocked index into a level number: with buttons 0 to 4 unlocked it goes from
    // 4 to 5. This relies on LevelUnlock running once, from Start.
    ++_currentLevel;
}

float LevelSelection::ScrollTarget() const {
    // With no positions listed the target is where the bar already stands, so Update finds no
    // distance left and stops.
    if (scrollbarValues.empty())
        return scrollbar ? scrollbar->value() : 0;
    // Level 5 with only four positions takes index 3. The subtraction is sound because the empty
    // list has already returned.
    const auto index = std::min(static_cast<size_t>(std::max(_currentLevel, 0)), scrollbarValues.size() - 1);
    return scrollbarValues[index];
}

void LevelSelection::Update() {
    if (!_move || !scrollbar)
        return;
    // The player has taken the list in hand: the automatic scroll would fight the finger.
    if (scrollbar->playerMoved) {
        _move = false;
        return;
    }
    const float target = ScrollTarget();
    // Each frame covers a share of the remaining distance, about 1/30 at 60 frames per second, so
    // the scroll slows as it nears the target and needs the threshold below to end.
    scrollbar->SetValue(
        math::Lerp(scrollbar->value(), target, kScrollRate * Engine::Current().clock().deltaTime()));
    if (std::fabs(scrollbar->value() - target) < kScrollCloseEnough)
        _move = false;
}

void LevelSelection::OnLevelButtonClick(int level) {
    SoundManager::PlayClick(clickSound);
    Engine& engine = Engine::Current();
    _operation = engine.scenes().LoadSceneAsync(std::string(Helper::Scenes::Loading));
    // Holds the loaded scene back; otherwise it could replace this one before the overlay has
    // covered the screen.
    _operation->allowSceneActivation = false;
    // The level number and the scene to go on to are both set before activation, so they are in
    // place when the loading screen takes over.
    engine.prefs().SetInt(Helper::PrefKeys::Level, level);
    Loading::Scene = std::string(Helper::Scenes::Levels);
    if (blackIn)
        blackIn->SetActive(true);
}

void LevelSelection::Back() {
    SoundManager::PlayClick(clickSound);
    _operation = Engine::Current().scenes().LoadSceneAsync(std::string(Helper::Scenes::MainMenu));
    _operation->allowSceneActivation = false;
    if (blackInBack)
        blackInBack->SetActive(true);
}

// The way into a level asks for an interstitial before the scene is released; the way back to the
// menu does not.
void LevelSelection::ActivateScene() {
    if (AdManager::instance)
        AdManager::instance->ShowInterstitialAd();
    if (_operation)
        _operation->allowSceneActivation = true;
}

// Does nothing when no load has been started.
void LevelSelection::ActivateSceneBack() {
    if (_operation)
        _operation->allowSceneActivation = true;
}

}  // namespace ff

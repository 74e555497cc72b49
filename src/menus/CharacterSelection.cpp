/*
 * Drives the shop screen around one number, characterIndex, which selects the fighter in both
 * characterData and charactersObj, so the two lists need the same order. Paging or buying changes
 * state and then calls CheckForUnlock, which redraws the lock, buttons, name and price. Update
 * only moves the stat bars. Ownership, coins and the chosen fighter live in the preference store
 * and are read back from there when needed.
 */
#include "menus/CharacterSelection.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "menus/PriceShake.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(CharacterSelection)

namespace {
// A bar travels at most half its length per second.
constexpr float kBarSpeed = 0.5f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// Stats run 0 to 100 and fill amounts 0 to 1: a stat of 80 aims at 0.8, and from 0.3 the bar needs
// one second to get there. Being time-based, the pace does not depend on the frame rate.
void Glide(const Ref<Image>& bar, float stat, float deltaTime) {
    if (bar)
        bar->fillAmount = math::MoveTowards(bar->fillAmount, stat / 100.0f, kBarSpeed * deltaTime);
}

}  // namespace

void CharacterSelection::Describe(TypeBuilder<CharacterSelection>& t) {
    t.Field("blackOut", &CharacterSelection::blackOut);
    t.Field("coinTxt", &CharacterSelection::coinTxt);
    t.Field("priceTxt", &CharacterSelection::priceTxt);
    t.Field("nextBtn", &CharacterSelection::nextBtn);
    t.Field("previousBtn", &CharacterSelection::previousBtn);
    t.Field("nameTxt", &CharacterSelection::nameTxt);
    t.Field("punchFill", &CharacterSelection::punchFill);
    t.Field("powerFill", &CharacterSelection::powerFill);
    t.Field("healthFill", &CharacterSelection::healthFill);
    t.Field("staminaFill", &CharacterSelection::staminaFill);
    t.Field("charactersObj", &CharacterSelection::charactersObj);
    t.Field("buyBtn", &CharacterSelection::buyBtn);
    t.Field("priceBg", &CharacterSelection::priceBg);
    t.Field("selectBtn", &CharacterSelection::selectBtn);
    t.Field("selectTxt", &CharacterSelection::selectTxt);
    t.Field("selectLabel", &CharacterSelection::selectLabel);
    t.Field("selectedLabel", &CharacterSelection::selectedLabel);
    t.Field("lockImg", &CharacterSelection::lockImg);
    t.Field("characterData", &CharacterSelection::characterData);
    t.Field("characterIndex", &CharacterSelection::characterIndex);
    t.Field("priceShake", &CharacterSelection::priceShake);
    t.Field("notEnoughCoinsSound", &CharacterSelection::notEnoughCoinsSound);
    t.Operation("NextBtn", &CharacterSelection::NextBtn);
    t.Operation("PreviousBtn", &CharacterSelection::PreviousBtn);
    t.Operation("Buy", &CharacterSelection::Buy);
    t.Operation("SelectBtn", &CharacterSelection::SelectBtn);
    t.Operation("LoadLevelSelectionScene", &CharacterSelection::LoadLevelSelectionScene);
    t.Operation("LoadMainMenuScene", &CharacterSelection::LoadMainMenuScene);
    t.Operation("BackBtn", &CharacterSelection::BackBtn);
    t.Operation("PlayClickSound", &CharacterSelection::PlayClickSound);
}

bool CharacterSelection::IsOwned(int index) {
    return Engine::Current().prefs().GetInt(Helper::PrefKeys::UnlockKey(index)) == 1;
}

void CharacterSelection::Start() {
    SetActive(blackOut, true);
    ShowCoins();
    PreferenceStore& prefs = Engine::Current().prefs();
    // The fighter the screen opens on is free.
    if (!prefs.HasKey(Helper::PrefKeys::UnlockKey(characterIndex)))
        prefs.SetInt(Helper::PrefKeys::UnlockKey(characterIndex), 1);
    // Comes after the free unlock is stored, or the opening fighter would be drawn as locked on a
    // first run.
    CheckForUnlock();
}

void CharacterSelection::Update() {
    const CharacterData* shown = Shown();
    if (!shown)
        return;
    const float dt = Engine::Current().clock().deltaTime();
    Glide(punchFill, shown->punch, dt);
    Glide(powerFill, shown->power, dt);
    Glide(healthFill, shown->health, dt);
    Glide(staminaFill, shown->stamina, dt);
}

// With four fighters, stepping from index 2 to 3 reaches the last and disables the button, which
// is what stops paging at the end. The other button is enabled again because a step forward leaves
// room to go back.
void CharacterSelection::NextBtn() {
    ++characterIndex;
    if (nextBtn && characterIndex >= static_cast<int>(charactersObj.size()) - 1)
        nextBtn->interactable = false;
    if (previousBtn)
        previousBtn->interactable = true;
    CheckForUnlock();
}

void CharacterSelection::PreviousBtn() {
    --characterIndex;
    if (previousBtn && characterIndex <= 0)
        previousBtn->interactable = false;
    if (nextBtn)
        nextBtn->interactable = true;
    CheckForUnlock();
}

void CharacterSelection::Buy() {
    const CharacterData* shown = Shown();
    // A second press landing before the buy button hides must not charge for the fighter again.
    if (!shown || IsOwned(characterIndex))
        return;
    PreferenceStore& prefs = Engine::Current().prefs();
    const int cash = prefs.GetInt(Helper::PrefKeys::Cash);
    // An exact match is enough: 500 coins buy a fighter priced 500 and leave 0.
    if (cash < shown->price) {
        if (priceShake)
            priceShake->Shake();
        SoundManager::PlayClick(notEnoughCoinsSound);
        return;
    }
    prefs.SetInt(Helper::PrefKeys::UnlockKey(characterIndex), 1);
    // A price below zero would be a credit; it goes through the same saturating sum as every credit.
    const int price = std::max(shown->price, -std::numeric_limits<int>::max());
    // The clamp above keeps the negation in range, since the lowest int has no positive
    // counterpart. In the ordinary case 700 coins and a price of 500 store 200.
    prefs.SetInt(Helper::PrefKeys::Cash, math::SaturatingAdd(cash, -price));
    ShowCoins();
    // Rereads ownership from the store, so it must follow the write of the unlock key.
    CheckForUnlock();
}

// Relies on CheckForUnlock, which makes the button interactable only for an owned fighter.
void CharacterSelection::SelectBtn() {
    Engine::Current().prefs().SetInt(Helper::PrefKeys::SelectedCharacter, characterIndex);
    ShowSelection();
}

void CharacterSelection::ShowSelection() {
    if (!selectTxt)
        return;
    // Ownership counts too, so a locked fighter whose index equals the stored one still shows
    // selectLabel.
    const bool selected =
        IsOwned(characterIndex) &&
        Engine::Current().prefs().GetInt(Helper::PrefKeys::SelectedCharacter) == characterIndex;
    selectTxt->text = selected ? selectedLabel : selectLabel;
}

void CharacterSelection::LoadLevelSelectionScene() {
    Engine::Current().scenes().LoadScene(std::string(Helper::Scenes::LevelSelection));
}

void CharacterSelection::LoadMainMenuScene() {
    Engine::Current().scenes().LoadScene(std::string(Helper::Scenes::MainMenu));
}

// Must run after a change of index or ownership, since nothing else here redraws the lock, price
// panel and buy button.
void CharacterSelection::CheckForUnlock() {
    const bool owned = IsOwned(characterIndex);
    SetActive(priceBg, !owned);
    SetActive(buyBtn, !owned);
    SetActive(lockImg, !owned);
    if (selectBtn)
        selectBtn->interactable = owned;
    ShowSelection();
    // An index without a data entry leaves the old name and price on screen.
    if (const CharacterData* shown = Shown()) {
        if (nameTxt)
            nameTxt->text = shown->Name;
        if (priceTxt)
            priceTxt->text = std::to_string(shown->price);
    }
}

void CharacterSelection::ShowCoins() {
    if (coinTxt)
        coinTxt->text = CoinBalanceText();
}

// The range test comes before the cast, as a negative index would become a huge size_t. The
// pointer refers into characterData, so it must not be kept across a change to that list.
const CharacterData* CharacterSelection::Shown() const {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(characterData.size()))
        return nullptr;
    return &characterData[static_cast<size_t>(characterIndex)];
}

}  // namespace ff

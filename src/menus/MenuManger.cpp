/*
 * Runs the main menu's buttons, sliders and coin labels. Start first brings the stored volumes
 * into the sliders and the audio, then fills the coin labels and shows the blackout object. Slider
 * changes arrive through SettingsPanel, which applies the new value at once and writes it to the
 * preferences. Leaving for level selection takes two steps: PlayBtn begins a load that is held
 * back, and ActivateScene lets it finish.
 */
#include "menus/MenuManger.h"

#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "menus/LinkToast.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(MenuManger)

void MenuManger::Describe(TypeBuilder<MenuManger>& t) {
    t.Field("soundSlider", &MenuManger::soundSlider);
    t.Field("musicSlider", &MenuManger::musicSlider);
    t.Field("storePanel", &MenuManger::storePanel);
    t.Field("storePanelCoinTxt", &MenuManger::storePanelCoinTxt);
    t.Field("coinTxt", &MenuManger::coinTxt);
    t.Field("blackOut", &MenuManger::blackOut);
    t.Field("moreGamesLink", &MenuManger::moreGamesLink);
    t.Field("rateUsLink", &MenuManger::rateUsLink);
    t.Field("privacyPolicyLink", &MenuManger::privacyPolicyLink);
    t.Field("clickSound", &MenuManger::clickSound);
    t.Field("spinBtnSound", &MenuManger::spinBtnSound);
    t.Field("effect", &MenuManger::effect);
    t.Field("coinParticles", &MenuManger::coinParticles);
    t.Field("dailyReward", &MenuManger::dailyReward);
    t.Operation("UpdateCoinsTxts", &MenuManger::UpdateCoinsTxts);
    t.Operation("PlayBtn", &MenuManger::PlayBtn);
    t.Operation("ActivateScene", &MenuManger::ActivateScene);
    t.Operation("ExitButton", &MenuManger::ExitButton);
    t.Operation("SettingsButton", &MenuManger::SettingsButton);
    t.Operation("SpinButton", &MenuManger::SpinButton);
    t.Operation("SpinCloseBtn", &MenuManger::SpinCloseBtn);
    t.Operation("StoreButton", &MenuManger::StoreButton);
    t.Operation("StorePanelBackButton", &MenuManger::StorePanelBackButton);
    t.Operation("MoreGames", &MenuManger::MoreGames);
    t.Operation("RateUs", &MenuManger::RateUs);
    t.Operation("PrivacyPolicy", &MenuManger::PrivacyPolicy);
    t.Operation("SettingsPanel", &MenuManger::SettingsPanel);
    t.Operation("ExitPanel", &MenuManger::ExitPanel);
}

void MenuManger::OnCreate() {
    // The newest menu takes the slot, even if an older one still holds it.
    Instance = this;
}

void MenuManger::OnDestroy() {
    // A menu destroyed after its successor was created must leave the successor's slot alone.
    if (Instance == this)
        Instance = nullptr;
}

void MenuManger::Start() {
    StartUpSettings();
    UpdateCoinsTxts();
    if (blackOut)
        blackOut->SetActive(true);
}

void MenuManger::StartUpSettings() {
    PreferenceStore& prefs = Engine::Current().prefs();
    // On a first run neither key exists, so the sliders' authored values become the stored ones,
    // or 1 where a slider is missing. This has to come before the reads below, which count on both
    // keys being there.
    if (!prefs.HasKey(Helper::PrefKeys::Sound) || !prefs.HasKey(Helper::PrefKeys::Music)) {
        prefs.SetFloat(Helper::PrefKeys::Sound, soundSlider ? soundSlider->value() : 1.0f);
        prefs.SetFloat(Helper::PrefKeys::Music, musicSlider ? musicSlider->value() : 1.0f);
    }
    if (soundSlider)
        soundSlider->SetValue(prefs.GetFloat(Helper::PrefKeys::Sound));
    if (musicSlider)
        musicSlider->SetValue(prefs.GetFloat(Helper::PrefKeys::Music));
    // Taken from the slider after it was set, so the volume heard is the one the slider holds.
    if (soundSlider)
        AudioListener::volume = soundSlider->value();
    if (musicSlider && SoundManager::Instance)
        SoundManager::Instance->SetVolume(musicSlider->value());
}

// Besides Start, Purchaser calls this through Instance once a bought pack has been credited and
// stored. Either label may be absent.
void MenuManger::UpdateCoinsTxts() {
    const std::string coins = CoinBalanceText();
    if (storePanelCoinTxt)
        storePanelCoinTxt->text = coins;
    if (coinTxt)
        coinTxt->text = coins;
}

void MenuManger::PlayBtn() {
    SoundManager::PlayClick(clickSound);
    _operation = Engine::Current().scenes().LoadSceneAsync(std::string(Helper::Scenes::LevelSelection));
    // Without this the level selection could replace the menu as soon as it had loaded;
    // ActivateScene lifts the hold.
    _operation->allowSceneActivation = false;
}

void MenuManger::ActivateScene() {
    // Nothing happens before PlayBtn has run, since there is no load to release.
    if (_operation)
        _operation->allowSceneActivation = true;
}

// Plays the click and nothing more; the quit itself is requested in ExitPanel.
void MenuManger::ExitButton() {
    SoundManager::PlayClick(clickSound);
}
void MenuManger::SettingsButton() {
    SoundManager::PlayClick(clickSound);
}
void MenuManger::SpinButton() {
    SoundManager::PlayClick(spinBtnSound);
}
void MenuManger::SpinCloseBtn() {
    SoundManager::PlayClick(clickSound);
}

void MenuManger::StoreButton() {
    // The balance may have grown since the menu opened (a daily reward, a spin); only the store's
    // label is written, so a roll-up running on the menu's own label is left to finish.
    if (storePanelCoinTxt)
        storePanelCoinTxt->text = CoinBalanceText();
    if (storePanel)
        storePanel->SetActive(true);
    SoundManager::PlayClick(clickSound);
}

void MenuManger::StorePanelBackButton() {
    if (storePanel)
        storePanel->SetActive(false);
    SoundManager::PlayClick(clickSound);
}

// The result of Open is dropped here and in the two methods below, because Open itself shows the
// player what came of the link.
void MenuManger::MoreGames() {
    LinkToast::Open(moreGamesLink);
}
void MenuManger::RateUs() {
    LinkToast::Open(rateUsLink);
}
void MenuManger::PrivacyPolicy() {
    LinkToast::Open(privacyPolicyLink);
}

// Without a slider nothing is applied or stored, so the earlier preference stays as it was.
void MenuManger::ApplySound() {
    if (!soundSlider)
        return;
    AudioListener::volume = soundSlider->value();
    Engine::Current().prefs().SetFloat(Helper::PrefKeys::Sound, soundSlider->value());
}

// The value is stored even when no sound service is running. SoundManager::Update reads the same
// key and raises the music towards it, so the applied and the stored volume have to change
// together.
void MenuManger::ApplyMusic() {
    if (!musicSlider)
        return;
    if (SoundManager::Instance)
        SoundManager::Instance->SetVolume(musicSlider->value());
    Engine::Current().prefs().SetFloat(Helper::PrefKeys::Music, musicSlider->value());
}

// Any code other than 1, 2 or 3 is ignored without a sound.
void MenuManger::SettingsPanel(int btn) {
    switch (btn) {
        case 1:
            ApplySound();
            break;
        case 2:
            ApplyMusic();
            break;
        case 3:
            SoundManager::PlayClick(clickSound);
            break;
        default:
            break;
    }
}

void MenuManger::ExitPanel(int btn) {
    // Checked before the click, which both valid codes share, so that an unknown code stays
    // silent.
    if (btn != 1 && btn != 2)
        return;
    SoundManager::PlayClick(clickSound);
    if (btn == 1)
        Engine::Current().RequestQuit();
}

}  // namespace ff

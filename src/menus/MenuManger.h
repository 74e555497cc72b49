#pragma once
// The main menu: the coin balance, the way on to level selection, the settings (sound and music
// volume), the exit confirmation, the store panel and the three external links.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class Slider;
class Text;
struct AsyncLoad;

class MenuManger : public Component {
    FF_TYPE(MenuManger, Component)
public:
    static void Describe(TypeBuilder<MenuManger>& t);
    static inline MenuManger* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;

    void UpdateCoinsTxts();
    void PlayBtn();
    void ActivateScene();
    void ExitButton();
    void SettingsButton();
    void SpinButton();
    void SpinCloseBtn();
    void StoreButton();
    void StorePanelBackButton();
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();
    // 1: apply and store the sound slider; 2: the music slider; 3: click.
    void SettingsPanel(int btn);
    // 1: click and quit; 2: click.
    void ExitPanel(int btn);
    const std::shared_ptr<AudioClip>& GetButtonClickSound() const { return clickSound; }

    Ref<Slider> soundSlider;
    Ref<Slider> musicSlider;
    Ref<SceneObject> storePanel;
    Ref<Text> storePanelCoinTxt;
    Ref<Text> coinTxt;
    Ref<SceneObject> blackOut;
    std::string moreGamesLink;
    std::string rateUsLink;
    std::string privacyPolicyLink;
    std::shared_ptr<AudioClip> clickSound;
    std::shared_ptr<AudioClip> spinBtnSound;
    Ref<SceneObject> effect;
    Ref<SceneObject> coinParticles;
    Ref<SceneObject> dailyReward;

private:
    void StartUpSettings();
    void ApplySound();
    void ApplyMusic();

    std::shared_ptr<AsyncLoad> _operation;
};

}  // namespace ff

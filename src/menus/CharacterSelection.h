#pragma once
// The character shop: pages through the fighters one at a time with their name, price and stat
// bars, sells a locked fighter for coins and stores the owned fighter the player picks for fights.
#include <memory>
#include <string>
#include <vector>

#include "menus/CharacterData.h"
#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class Button;
class Image;
class PriceShake;
class Text;

class CharacterSelection : public Component {
    FF_TYPE(CharacterSelection, Component)
public:
    static void Describe(TypeBuilder<CharacterSelection>& t);

    void Start() override;
    void Update() override;

    void NextBtn();
    void PreviousBtn();
    void Buy();
    void SelectBtn();
    void LoadLevelSelectionScene();
    void LoadMainMenuScene();
    void BackBtn() {}
    void PlayClickSound() {}

    // Whether the fighter at `index` is owned: its unlock key holds exactly 1.
    static bool IsOwned(int index);

    Ref<SceneObject> blackOut;
    Ref<Text> coinTxt;
    Ref<Text> priceTxt;
    Ref<Button> nextBtn;
    Ref<Button> previousBtn;
    Ref<Text> nameTxt;
    Ref<Image> punchFill;
    Ref<Image> powerFill;
    Ref<Image> healthFill;
    Ref<Image> staminaFill;
    std::vector<Ref<SceneObject>> charactersObj;
    Ref<SceneObject> buyBtn;
    Ref<SceneObject> priceBg;
    Ref<Button> selectBtn;
    // The select button's label: `selectedLabel` while the fighter shown is the one fights are
    // fought with, `selectLabel` otherwise.
    Ref<Text> selectTxt;
    std::string selectLabel = "SELECT";
    std::string selectedLabel = "SELECTED";
    Ref<SceneObject> lockImg;
    std::vector<CharacterData> characterData;
    int characterIndex = 0;
    // A purchase the balance cannot cover shakes the price and plays this; nothing is stored.
    Ref<PriceShake> priceShake;
    std::shared_ptr<AudioClip> notEnoughCoinsSound;

private:
    void CheckForUnlock();
    void ShowSelection();
    void ShowCoins();
    const CharacterData* Shown() const;
};

}  // namespace ff

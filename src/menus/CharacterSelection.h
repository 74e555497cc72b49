#pragma once
// The character shop: pages through the fighters one at a time with their name, price and stat
// bars, sells a locked fighter for coins and stores the owned fighter the player picks for fights.
#include <memory>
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
    Ref<SceneObject> lockImg;
    std::vector<CharacterData> characterData;
    int characterIndex = 0;
    // A purchase the balance cannot cover shakes the price and plays this; nothing is stored.
    Ref<PriceShake> priceShake;
    std::shared_ptr<AudioClip> notEnoughCoinsSound;

private:
    void CheckForUnlock();
    void ShowCoins();
    const CharacterData* Shown() const;
};

}  // namespace ff

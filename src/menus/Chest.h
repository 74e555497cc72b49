#pragma once
// The chest keys a player carries across levels (up to three): the key icons of the heads-up
// display, the pickup of a key, and the chest panel that opens at the third key.
#include <array>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class ChestButtonsData;
class Text;

class Chest : public Component {
    FF_TYPE(Chest, Component)
public:
    static void Describe(TypeBuilder<Chest>& t);
    static inline Chest* Instance = nullptr;
    static constexpr int kMaxKeys = 3;

    Chest();
    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;

    // One more key (never more than three); the third opens the chest panel and pauses the match.
    void AddKey();
    // Spends a key on the chest: it opens and pays a random prize from the prize table.
    void ButtonClick(ChestButtonsData* chest);
    // The opening animation has ended: the opened chest and its shine take the closed one's place.
    void OnChestOpen(ChestButtonsData* chest);
    // Asks for a rewarded ad that refills the keys, when one is ready.
    void WatchAd();
    // The rewarded ad's refill: three keys again, once per level scene.
    void ChestAdReward();
    void Close();
    // The stored count, kept within 0 to 3 whatever the store holds.
    int GetKeys() const;
    // The heads-up-display icon of the newest key.
    SceneObject* GetGamePlayKey() const;

    std::vector<Ref<SceneObject>> keys;
    std::vector<Ref<SceneObject>> effects;
    Ref<SceneObject> adButton;
    std::vector<Ref<ChestButtonsData>> chestButtons;
    std::vector<Ref<SceneObject>> gamePlayKeys;
    Ref<SceneObject> keyAddAnimation;
    Ref<SceneObject> chestPanel;
    std::shared_ptr<AudioClip> keyCollectSound;
    // The chest panel's own coin label: it shows the balance when the panel opens and rolls up
    // as each prize's coins land in it.
    Ref<Text> coinText;

    static constexpr std::array<int, 9> kRewards{100, 200, 300, 25, 50, 70, 500, 1000, 50};

private:
    void ShowPrize(const ChestButtonsData& chest, int coins);
    void FreezeClosedChests();

    const std::array<int, 9> _rewards = kRewards;
    const int _openHash;
    bool _adWatched = false;
};

}  // namespace ff

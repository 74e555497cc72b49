#pragma once
// The chest keys a player carries across levels (up to three): the key icons of the heads-up
// display, the pickup of a key, and the chest panel that opens at the third key.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;

class Chest : public Component {
    FF_TYPE(Chest, Component)
public:
    static void Describe(TypeBuilder<Chest>& t);
    static inline Chest* Instance = nullptr;
    static constexpr int kMaxKeys = 3;

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;

    // One more key (never more than three); the third opens the chest panel and pauses the match.
    void AddKey();
    // Asks for a rewarded ad that refills the keys, when one is ready.
    void WatchAd();
    // The rewarded ad's refill: three keys again, once per level scene.
    void ChestAdReward();
    void Close();
    int GetKeys() const;
    // The heads-up-display icon of the newest key.
    SceneObject* GetGamePlayKey() const;

    std::vector<Ref<SceneObject>> keys;
    std::vector<Ref<SceneObject>> effects;
    Ref<SceneObject> adButton;
    std::vector<Ref<SceneObject>> gamePlayKeys;
    Ref<SceneObject> keyAddAnimation;
    Ref<SceneObject> chestPanel;
    std::shared_ptr<AudioClip> keyCollectSound;

private:
    bool _adWatched = false;
};

}  // namespace ff

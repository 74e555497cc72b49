#pragma once
// A small notice over every screen while the player's progress cannot be saved (a full disk, a
// store that cannot be written). The store retries every frame; the notice goes as soon as a save
// succeeds. A run-long service, like the sound: the first copy persists across scene loads.
#include "platform/scene/Component.h"

namespace ff {

class SaveNotice : public Component {
    FF_TYPE(SaveNotice, Component)
public:
    static void Describe(TypeBuilder<SaveNotice>& t);
    static inline SaveNotice* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    Ref<SceneObject> notice;  // shown while saving fails
};

}  // namespace ff

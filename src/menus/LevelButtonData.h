#pragma once
// One level button on the level selection screen, authored locked: not interactable, lock shown.
#include "platform/scene/Component.h"

namespace ff {

class Button;

class LevelButtonData : public Component {
    FF_TYPE(LevelButtonData, Component)
public:
    static void Describe(TypeBuilder<LevelButtonData>& t);
    void Unlock();

    Ref<Button> button;
    Ref<SceneObject> lockImg;
};

}  // namespace ff

#pragma once
// One chest of the chest panel: its button, the closed chest (whose animator plays the opening),
// the opened chest and the shine behind it.
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class Button;

class ChestButtonsData : public Component {
    FF_TYPE(ChestButtonsData, Component)
public:
    static void Describe(TypeBuilder<ChestButtonsData>& t);

    Button* GetButton() const { return button.Get(); }
    SceneObject* GetCloseChest() const { return closeChest.Get(); }
    SceneObject* GetOpenChest() const { return openChest.Get(); }
    SceneObject* GetShine() const { return shine.Get(); }
    Animator* GetCloseChestAnimator() const;
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool open) { _isOpen = open; }

    Ref<Button> button;
    Ref<SceneObject> closeChest;
    Ref<SceneObject> openChest;
    Ref<SceneObject> shine;

private:
    bool _isOpen = false;
};

}  // namespace ff

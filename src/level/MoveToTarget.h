#pragma once
// The flying key icon: carries a picked-up key to its slot in the heads-up display.
#include "platform/scene/Component.h"

namespace ff {

class MoveToTarget : public Component {
    FF_TYPE(MoveToTarget, Component)
public:
    static void Describe(TypeBuilder<MoveToTarget>& t);
    void OnActivate() override;
    void Update() override;
    // Starts the flight (called by the icon's animation).
    void Move() { _move = true; }

    Ref<SceneObject> target;
    float speed = 1500;

private:
    bool _move = false;
};

}  // namespace ff

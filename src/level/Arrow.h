#pragma once
// The guidance arrow at the player's feet: turns smoothly toward the next guidance point.
#include "platform/scene/Component.h"

namespace ff {

class Arrow : public Component {
    FF_TYPE(Arrow, Component)
public:
    static constexpr float kTurnRate = 5;
    void OnActivate() override;
    void Update() override;

private:
    Ref<SceneObject> _target;
};

}  // namespace ff

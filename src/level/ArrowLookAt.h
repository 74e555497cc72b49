#pragma once
// The screen compass: a needle in the heads-up display that swings toward the next guidance
// point as the player sees it.
#include "platform/scene/Component.h"

namespace ff {

class ArrowLookAt : public Component {
    FF_TYPE(ArrowLookAt, Component)
public:
    static void Describe(TypeBuilder<ArrowLookAt>& t);
    void OnActivate() override;
    void Update() override;

    float speed = 5;

private:
    Ref<SceneObject> _target;
};

}  // namespace ff

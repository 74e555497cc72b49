#pragma once
// One coin piece of a coin fly-in: it grows from nothing, gathers at the centre of its fly-in,
// then flies to the coin label; on landing it clinks, and the first designated piece starts the
// label's roll-up. Positions are canvas points in reference pixels, speeds in those per second.
#include "platform/scene/Component.h"

namespace ff {

class EffectController;

class Effect : public Component {
    FF_TYPE(Effect, Component)
public:
    static void Describe(TypeBuilder<Effect>& t);

    void OnActivate() override;
    void Update() override;

    Ref<EffectController> _effectController;
    float scaleSpeed = 6;
    float moveToZeroSpeed = 600;
    float moveToTargetSpeed = 2400;
    bool _isReachToZero = false;
    Ref<SceneObject> _target;
    bool isFirstEffect = false;

private:
    void Grow(float deltaTime);
    void Gather(float deltaTime);
    void Fly(float deltaTime);
    void Land();
};

}  // namespace ff

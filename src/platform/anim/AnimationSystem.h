#pragma once
// Runs the active animators each frame: the animation phase (parameters, transitions, sampling,
// hooks, events), then after the components' AfterUpdate the IK pass and look-at.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace ff {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() { _animators.reserve(64); }

    void Animate(float deltaTime) override;
    void LateAnimate() override;

    // Animators join when activated and leave when deactivated.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t animatorCount() const;

private:
    void Compact();
    std::vector<Ref<Animator>> _animators;
};

}  // namespace ff

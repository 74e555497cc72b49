/*
 * Holds references to the animators that have joined and walks them twice a frame. Callbacks run
 * during a walk may add or remove animators, so removal only clears an entry, the walks go by
 * index, and Compact drops cleared entries once a walk is over.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Guard.h"

namespace ff {

void AnimationSystem::Add(Animator& animator) {
    // A second entry for the same animator would advance it twice per frame.
    for (const auto& a : _animators)
        if (a.Get() == &animator)
            return;
    _animators.emplace_back(animator);
}

void AnimationSystem::Remove(Animator& animator) {
    // Cleared, not erased: an animator may leave while the list is being walked.
    for (auto& a : _animators)
        if (a.Get() == &animator)
            a.Reset();
}

size_t AnimationSystem::animatorCount() const {
    return static_cast<size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](const auto& a) { return a.Get(); }));
}

void AnimationSystem::Compact() {
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a.Get(); });
}

void AnimationSystem::Animate(float deltaTime) {
    // The size is read again on each pass and the entry fetched by index, since an event may add
    // an animator and make the vector reallocate. One that joins during the walk is still reached
    // in it.
    for (size_t i = 0; i < _animators.size(); ++i) {
        Animator* a = _animators[i].Get();
        if (a && a->isActiveAndEnabled())
            Guarded(*a, "Animate", [a, deltaTime] { a->Evaluate(deltaTime); });
    }
    Compact();
}

void AnimationSystem::LateAnimate() {
    for (size_t i = 0; i < _animators.size(); ++i) {
        Animator* a = _animators[i].Get();
        if (!a || !a->isActiveAndEnabled())
            continue;
        // Every active component on the animator's object gets its IK hook before the look-at is
        // applied, because ApplyLookAt uses the weights those hooks set and then resets them.
        const auto& components = a->object().components();
        for (size_t c = 0; c < components.size(); ++c) {
            Component* component = components[c].get();
            if (component->isActiveAndEnabled())
                Guarded(*component, "OnIKPass", [component] { component->OnIKPass(0); });
        }
        Guarded(*a, "LookAt", [a] { a->ApplyLookAt(); });
    }
    Compact();
}

}  // namespace ff

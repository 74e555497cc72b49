#pragma once
// A piece of the engine that takes part in the frame (physics, navigation, animation, input,
// rendering, sound). Each overrides the phases it works in; the engine calls them in the order
// the systems were added.
namespace ff {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Input sources are polled; key states for the frame are fixed.
    virtual void BeginFrame() {}
    // One fixed step of `step` game seconds, after the components' PhysicsStep.
    virtual void FixedStep(float /*step*/) {}
    // After Update, delayed calls and sequences (navigation agents move here).
    virtual void AfterUpdate(float /*deltaTime*/) {}
    // Parameters, transitions, sampling, state hooks and animation events.
    virtual void Animate(float /*deltaTime*/) {}
    // After the components' AfterUpdate: the IK pass.
    virtual void LateAnimate() {}
    // Drawing and mixing, after destruction and the preference commit.
    virtual void EndFrame() {}
};

}  // namespace ff

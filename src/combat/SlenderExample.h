#pragma once
// A character's idle liveliness: the head (with body and eyes) turns smoothly to look at a
// target, and every few seconds a face shape swells and fades with a sound that follows it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class AudioSource;
class BlendShapes;

class SlenderExample : public Component {
    FF_TYPE(SlenderExample, Component)
public:
    static void Describe(TypeBuilder<SlenderExample>& t);

    void Start() override;
    void Update() override;
    void OnIKPass(int layer) override;

    // The face; its shape 0 is the one animated.
    Ref<BlendShapes> body;
    Ref<SceneObject> target;
    Ref<SceneObject> head;
    // Seconds for the look-at to fade in.
    float blendTime = 0.4f;
    // Radians per second the gaze turns toward the target.
    float towards = 5;
    float weightMul = 1;
    float clampWeight = 0.5f;
    // Look-at weights of the body, the head and the eyes.
    Vec3 weight{0.4f, 0.8f, 0.9f};
    // Whether the gaze follows the target up and down, not only around.
    bool yTargetHeadSynk = false;

    Ref<Animator> anim;
    Ref<AudioSource> music;
    Vec3 lookAtTargetPosition{0};
    Vec3 lookAtPosition{0};
    float lookAtWeight = 0;
    float timeFaceCh = 0;
    // The face shape's peak weight (0..100).
    float facepWeight = 100;
    // Game time at which the next face animation may begin.
    float timeFace = 10;
    bool faceCh = true;

private:
    // A face animation climbs at this many weight units per second, then falls back.
    static constexpr float kFaceRate = 80;
    // Where the target sits, pushed one unit along this character's forward.
    Vec3 TargetPoint() const;
    Vec3 HeadPosition() const;
    void AnimateFace();
};

}  // namespace ff

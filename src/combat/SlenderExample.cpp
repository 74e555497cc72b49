/*
 * Drives a character's gaze and a repeating face animation. Update refreshes the target point and
 * advances the face once its waiting time has passed. OnIKPass then turns the stored gaze point a
 * limited step toward that target and hands it to the animator, so lookAtPosition carries the
 * motion from one pass to the next.
 */
#include "combat/SlenderExample.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SlenderExample)

void SlenderExample::Describe(TypeBuilder<SlenderExample>& t) {
    t.Field("body", &SlenderExample::body);
    t.Field("target", &SlenderExample::target);
    t.Field("head", &SlenderExample::head);
    t.Field("blendTime", &SlenderExample::blendTime);
    t.Field("towards", &SlenderExample::towards);
    t.Field("weightMul", &SlenderExample::weightMul);
    t.Field("clampWeight", &SlenderExample::clampWeight);
    t.Field("weight", &SlenderExample::weight);
    t.Field("yTargetHeadSynk", &SlenderExample::yTargetHeadSynk);
    t.Field("lookAtTargetPosition", &SlenderExample::lookAtTargetPosition);
    t.Field("lookAtPosition", &SlenderExample::lookAtPosition);
    t.Field("lookAtWeight", &SlenderExample::lookAtWeight);
    t.Field("timeFaceCh", &SlenderExample::timeFaceCh);
    t.Field("facepWeight", &SlenderExample::facepWeight);
    t.Field("timeFace", &SlenderExample::timeFace);
    t.Field("faceCh", &SlenderExample::faceCh);
}

namespace {
// t bounced back and forth between 0 and length.
float PingPong(float t, float length) {
    // Guards the fmod below against a zero divisor. With length 100, t = 130 gives 100 - |130 -
    // 100| = 70, on the way back down.
    if (length <= 0)
        return 0;
    const float cycle = std::fmod(std::fabs(t), 2 * length);
    return length - std::fabs(cycle - length);
}

// `from` turned toward `to` by at most maxRadians, taking on `to`'s length.
Vec3 RotateTowards(const Vec3& from, const Vec3& to, float maxRadians) {
    const float toLength = glm::length(to);
    const float fromLength = glm::length(from);
    if (toLength < 1e-6f || fromLength < 1e-6f)
        return to;
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN, hence
    // the clamp.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians)
        return to;
    Vec3 axis = glm::cross(a, b);
    // Opposite directions have no single axis; turning about up keeps the gaze level.
    if (glm::length(axis) < 1e-6f)
        axis = glm::length(glm::cross(a, math::Up)) < 1e-6f ? math::Right : math::Up;
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * toLength;
}
}  // namespace

Vec3 SlenderExample::HeadPosition() const {
    return head ? head->transform().position() : transform().position();
}

// Without a target this is a point one unit ahead of the character itself, so the gaze rests
// straight ahead.
Vec3 SlenderExample::TargetPoint() const {
    const Vec3 at = target ? target->transform().position() : transform().position();
    return at + transform().forward();
}

void SlenderExample::Start() {
    anim = GetComponent<Animator>();
    music = GetComponent<AudioSource>();
    lookAtTargetPosition = TargetPoint();
    lookAtPosition = HeadPosition() + transform().forward();
}

void SlenderExample::Update() {
    lookAtTargetPosition = TargetPoint();
    if (faceCh && Engine::Current().clock().time() > timeFace)
        AnimateFace();
}

void SlenderExample::AnimateFace() {
    Engine& engine = Engine::Current();
    timeFaceCh += kFaceRate * engine.clock().deltaTime();
    // One rise and fall covers twice facepWeight: 200 units at 80 per second, or 2.5 seconds. The
    // reset to 0 also makes the weight below exactly 0, so the face rests fully relaxed for the 3
    // to 6 second wait.
    if (timeFaceCh >= 2 * facepWeight) {
        timeFaceCh = 0;
        timeFace = static_cast<float>(engine.clock().time()) + engine.random().Range(3.0f, 6.0f);
        if (music)
            music->pitch = engine.random().Range(0.8f, 1.0f);
    }
    const float w = PingPong(timeFaceCh, facepWeight);
    if (body)
        body->SetBlendShapeWeight(0, w);
    // The volume reaches 1 at weight 10 and stays there up to the peak, fading only near either
    // end of the movement.
    if (music)
        music->volume = std::clamp(w * 0.1f, 0.0f, 1.0f);
}

void SlenderExample::OnIKPass(int /*layer*/) {
    const float dt = Engine::Current().clock().deltaTime();
    const Vec3 headPosition = HeadPosition();
    // Levels the target with the head so the gaze turns only sideways. Update rewrites the point
    // each frame, so the change does not build up.
    if (!yTargetHeadSynk)
        lookAtTargetPosition.y = headPosition.y;
    lookAtPosition = headPosition + RotateTowards(lookAtPosition - headPosition,
                                                  lookAtTargetPosition - headPosition, towards * dt);
    // With blendTime 0.4 and a 0.02 second step the weight grows by 0.05, taking 20 passes; a
    // blendTime of 0 or less gives full weight at once.
    lookAtWeight = math::MoveTowards(lookAtWeight, 1.0f, blendTime > 0 ? dt / blendTime : 1.0f);
    if (!anim)
        return;
    anim->SetLookAtWeight(lookAtWeight * weightMul, weight.x, weight.y, weight.z, clampWeight);
    anim->SetLookAtPosition(lookAtPosition);
}

}  // namespace ff

#pragma once
// Plays an animation controller on its scene object: keeps the parameter values, runs the
// state machine and its cross-fades, samples clips onto the object's bones and properties,
// fires animation events and state-enter hooks, and applies look-at after the IK pass.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace ff {

// The bones the look-at turns, as paths under the animator's object; empty ones are not used.
struct LookAtRig {
    FF_RECORD(LookAtRig)
public:
    static void Describe(TypeBuilder<LookAtRig>& t);

    std::string body;
    std::string head;
    std::string leftEye;
    std::string rightEye;
};

class Animator : public Component {
    FF_TYPE(Animator, Component)
public:
    static void Describe(TypeBuilder<Animator>& t);

    // 32-bit FNV-1a of the exact, case-sensitive name; controllers hash their names with it too.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char ch : name) {
            h ^= static_cast<std::uint8_t>(ch);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Parameters by name or by hash (reading one binds a newly set controller first); a name the controller
    // lacks, or of another type, changes nothing.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
    bool GetBool(int hash);
    int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash);
    float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash);
    bool IsTriggerSet(std::string_view name) { return IsTriggerSet(StringToHash(name)); }
    bool IsTriggerSet(int hash);

    // Starts a transition to the state at once, lasting `normalizedDuration` of that state's
    // clip length (0: a cut). A state the controller lacks is logged and changes nothing.
    void CrossFade(std::string_view state, float normalizedDuration) {
        CrossFade(StringToHash(state), normalizedDuration);
    }
    void CrossFade(int stateHash, float normalizedDuration);
    bool IsInTransition(int layer) const { return layer == 0 && _fading; }
    // The state being played (the destination while a transition runs).
    int currentStateHash() const;
    std::string_view currentStateName() const;
    // Loops of the current state played so far (1.5: half-way through the second loop).
    float currentNormalizedTime() const { return static_cast<float>(_current.time); }

    // Look-at for this frame's IK pass, set from OnIKPass; weights run 0..1 and clamp 0 lets a
    // bone turn freely, 1 keeps it where the animation put it.
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const Vec3& worldPosition) { _lookAtPosition = worldPosition; }

    // Called by the animation system each frame (parameters, transitions, sampling, hooks, events).
    void Evaluate(float deltaTime);
    // Called by the animation system after the components' OnIKPass.
    void ApplyLookAt();

    // Reactivating the object starts over: parameters at their defaults, the default state. A
    // component that was only disabled resumes where it was held.
    void OnActivate() override;
    void OnDeactivate() override;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool applyRootMotion = false;
    LookAtRig lookAtRig;

private:
    struct Parameter {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // One animated property of one target; every track of every state that drives it maps here.
    struct Channel {
        Ref<SceneObject> object;
        Ref<Component> ui;  // the Image or Text for colour, alpha and fill
        ClipProperty property = ClipProperty::LocalPosition;
        std::string path;
        Vec4 rest{0};
        Vec4 value[2]{};
        bool has[2]{};
    };
    struct Playing {
        int state = -1;
        double time = 0;  // normalized: loops played
        double previousTime = 0;
        bool fresh = true;  // not yet advanced: events at its start time still fire
    };
    struct LookAtBone {
        Ref<SceneObject> bone;
        Quat restLocal{1, 0, 0, 0};
        bool turned = false;
    };
    static constexpr int kRootTrack = -2;

    void EnsureBound();
    void Bind();
    void Restart();
    int BindTrack(const AnimationClip& clip, const ClipTrack& track);
    void BindLookAt();
    Parameter* FindParameter(int hash, AnimatorParameterType type);
    void Advance(Playing& playing, float step) const;
    void FireEvents(int generation);
    void Fire(const ClipEvent& event);
    void ApplyRootMotion();
    void CheckTransitions();
    bool Passes(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(int state, float normalizedDuration);
    void SampleInto(const Playing& playing, int slot);
    void ApplyChannels();
    void RestoreLookAt();
    float ClipTime(const Playing& playing) const;

    const AnimatorController* _bound = nullptr;
    std::vector<Parameter> _parameters;
    std::vector<Channel> _channels;
    std::vector<std::vector<int>> _trackChannels;  // per state, per clip track
    std::vector<int> _rootTracks;                  // per state: the root-motion track or -1
    Playing _current;
    Playing _previous;
    bool _fading = false;
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    int _generation = 0;  // bumped on every state change, so events of a left state stop
    bool _deactivated = false;
    float _lookAtWeight = 0, _bodyWeight = 0, _headWeight = 0, _eyesWeight = 0, _clampWeight = 0.5f;
    Vec3 _lookAtPosition{0};
    LookAtBone _lookAtBones[4];
};

}  // namespace ff

#pragma once
// An animation controller authored as content: parameters with defaults, a base layer of states
// playing clips, and the transitions between them. Names are kept as authored and hashed at load
// with Animator::StringToHash, the one hash the code uses too.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateHook.h"

namespace ff {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
FF_ENUM_NAMES(AnimatorParameterType, "Float", "Int", "Bool", "Trigger");

// If/IfNot test a bool or trigger; Equals/NotEqual an int; Greater/Less an int or a float.
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };
FF_ENUM_NAMES(ConditionMode, "If", "IfNot", "Equals", "NotEqual", "Greater", "Less");

// Clip follows the clip's own loop flag; Loop and Once override it.
enum class StateLoop { Clip, Loop, Once };
FF_ENUM_NAMES(StateLoop, "Clip", "Loop", "Once");

struct AnimatorParameter {
    FF_RECORD(AnimatorParameter)
public:
    static void Describe(TypeBuilder<AnimatorParameter>& t);

    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    int hash = 0;  // derived at load
};

struct AnimatorCondition {
    FF_RECORD(AnimatorCondition)
public:
    static void Describe(TypeBuilder<AnimatorCondition>& t);

    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // derived at load
};

struct AnimatorTransition {
    FF_RECORD(AnimatorTransition)
public:
    static void Describe(TypeBuilder<AnimatorTransition>& t);

    std::string from;  // empty in anyStateTransitions
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalized time of the source state
    float duration = 0.25f;  // fraction of the destination state's clip length
    bool consumeTriggers = true;
    bool canTransitionToSelf = false;  // any-state transitions only
    int toIndex = -1;                  // derived at load
};

struct AnimatorState {
    FF_RECORD(AnimatorState)
public:
    static void Describe(TypeBuilder<AnimatorState>& t);
    bool loops() const;
    // Seconds; a state without a clip counts as one second long.
    float length() const;

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    StateLoop loop = StateLoop::Clip;
    StateHookList hooks;
    int hash = 0;                  // derived at load
    std::vector<int> transitions;  // indices into the controller's transitions, derived at load
};

class AnimatorController : public Asset {
    FF_TYPE(AnimatorController, Asset)
public:
    static void Describe(TypeBuilder<AnimatorController>& t);
    void OnLoaded(ReadContext& context) override;

    int FindState(int hash) const;
    int FindParameter(int hash) const;
    int defaultStateIndex() const { return _defaultState; }

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState;  // empty: the first state

private:
    void Resolve(AnimatorTransition& transition, bool fromAnyState, ReadContext& c);
    void CheckCondition(AnimatorCondition& condition, ReadContext& c) const;
    int FindStateNamed(const std::string& name) const;
    int _defaultState = -1;
};

}  // namespace ff

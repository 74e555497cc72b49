/*
 * Turns an authored animation controller into one that can be looked up by hash and walked by
 * index, and rejects content that does not fit together. OnLoaded handles parameters, then states,
 * then transitions, and this order matters because resolving a transition searches the parameters
 * and states already checked. Resolve and CheckCondition match full names and store indices, while
 * FindState and FindParameter answer lookups by hash. Errors go to the ReadContext, with nested
 * PathScope objects marking the place, and code after a Fail counts on it not returning.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AnimatorParameter)
FF_REGISTER_TYPE(AnimatorCondition)
FF_REGISTER_TYPE(AnimatorTransition)
FF_REGISTER_TYPE(AnimatorState)
FF_REGISTER_TYPE(AnimatorController)

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& t) {
    // The hash is not a described field; OnLoaded computes it from the name, so a renamed
    // parameter gets a new hash at the next load.
    t.Field("name", &AnimatorParameter::name);
    t.Field("type", &AnimatorParameter::type);
    t.Field("defaultFloat", &AnimatorParameter::defaultFloat);
    t.Field("defaultInt", &AnimatorParameter::defaultInt);
    t.Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter);
    t.Field("mode", &AnimatorCondition::mode);
    t.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& t) {
    t.Field("from", &AnimatorTransition::from);
    t.Field("to", &AnimatorTransition::to);
    t.Field("conditions", &AnimatorTransition::conditions);
    t.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    t.Field("exitTime", &AnimatorTransition::exitTime);
    t.Field("duration", &AnimatorTransition::duration);
    t.Field("consumeTriggers", &AnimatorTransition::consumeTriggers);
    t.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& t) {
    // The hash and the transition list are left out here because OnLoaded rebuilds both.
    t.Field("name", &AnimatorState::name);
    t.Field("clip", &AnimatorState::clip);
    t.Field("speed", &AnimatorState::speed);
    t.Field("loop", &AnimatorState::loop);
    t.Field("hooks", &AnimatorState::hooks);
}

bool AnimatorState::loops() const {
    // Under StateLoop::Clip a state without a clip does not loop.
    if (loop == StateLoop::Clip)
        return clip && clip->loop;
    return loop == StateLoop::Loop;
}

float AnimatorState::length() const {
    // The result is always above zero: a clip of 0.8 s gives 0.8, while a missing clip or one of
    // zero duration gives 1.
    return clip && clip->duration() > 0 ? clip->duration() : 1.f;
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters);
    t.Field("states", &AnimatorController::states);
    t.Field("transitions", &AnimatorController::transitions);
    t.Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
    t.Field("defaultState", &AnimatorController::defaultState);
}

// Returns the index of the first match, or -1, so callers must test the result before indexing.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateNamed(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void AnimatorController::CheckCondition(AnimatorCondition& condition, ReadContext& c) const {
    // Matching uses the full name, not the hash. OnLoaded has already refused duplicate names, so
    // at most one parameter can match.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == condition.parameter)
            condition.parameterIndex = static_cast<int>(i);
    // The index is used as a subscript right after this block, so a condition that matched nothing
    // must not get past it.
    if (condition.parameterIndex < 0) {
        PathScope at(c, "parameter");
        c.Fail("no parameter named \"" + condition.parameter + "\"");
    }
    const auto type = parameters[static_cast<size_t>(condition.parameterIndex)].type;
    const auto mode = condition.mode;
    // Splits the modes in two: If and IfNot are yes/no tests, the other four compare against a
    // number.
    const bool isTest = mode == ConditionMode::If || mode == ConditionMode::IfNot;
    bool fits = false;
    switch (type) {
        case AnimatorParameterType::Trigger:
            // A trigger can only be tested for being set; IfNot is refused, although a bool
            // accepts it.
            fits = mode == ConditionMode::If;
            break;
        case AnimatorParameterType::Bool:
            fits = isTest;
            break;
        case AnimatorParameterType::Int:
            // An int takes all four comparing modes: Equals, NotEqual, Greater and Less.
            fits = !isTest;
            break;
        case AnimatorParameterType::Float:
            // Equals and NotEqual are refused for a float, leaving only the two ordering tests.
            fits = mode == ConditionMode::Greater || mode == ConditionMode::Less;
            break;
    }
    if (!fits) {
        PathScope at(c, "mode");
        c.Fail(std::string("mode ") + std::string(EnumName(mode)) + " does not apply to the " +
               std::string(EnumName(type)) + " parameter \"" + condition.parameter + "\"");
    }
}

void AnimatorController::Resolve(AnimatorTransition& transition, bool fromAnyState, ReadContext& c) {
    if (fromAnyState && !transition.from.empty()) {
        PathScope at(c, "from");
        c.Fail("an any-state transition has no \"from\"");
    }
    // This only proves that the source state exists. The index is not kept, and OnLoaded searches
    // for it again to file the transition under that state.
    if (!fromAnyState) {
        const int from = FindStateNamed(transition.from);
        if (from < 0) {
            PathScope at(c, "from");
            c.Fail("no state named \"" + transition.from + "\"");
        }
    }
    transition.toIndex = FindStateNamed(transition.to);
    if (transition.toIndex < 0) {
        PathScope at(c, "to");
        c.Fail("a transition to nowhere: no state named \"" + transition.to + "\"");
    }
    // With neither a condition nor an exit time, nothing would say when the transition may be
    // taken.
    if (transition.conditions.empty() && !transition.hasExitTime)
        c.Fail("a transition needs a condition or an exit time");
    // Zero is accepted and means a cut.
    if (transition.duration < 0) {
        PathScope at(c, "duration");
        c.Fail("a transition's duration cannot be negative");
    }
    for (size_t i = 0; i < transition.conditions.size(); ++i) {
        // The scopes add to those opened by OnLoaded, so a bad parameter name is reported under
        // transitions, 2, conditions, 0, parameter, for example.
        PathScope group(c, "conditions");
        PathScope at(c, i);
        CheckCondition(transition.conditions[i], c);
    }
}

void AnimatorController::OnLoaded(ReadContext& c) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        PathScope group(c, "parameters");
        PathScope at(c, i);
        if (parameters[i].name.empty())
            c.Fail("a parameter needs a name");
        parameters[i].hash = Animator::StringToHash(parameters[i].name);
        // Compares only with earlier entries, so the second of two equal names is the one
        // reported.
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameters[i].name)
                c.Fail("a second parameter named \"" + parameters[i].name + "\"");
    }
    // This check also makes index 0 valid as the fallback for the default state below.
    if (states.empty())
        c.Fail("a controller needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        PathScope group(c, "states");
        PathScope at(c, i);
        if (states[i].name.empty())
            c.Fail("a state needs a name");
        states[i].hash = Animator::StringToHash(states[i].name);
        // Emptied before the transitions are filed below, so that running OnLoaded again does not
        // list them twice.
        states[i].transitions.clear();
        for (size_t j = 0; j < i; ++j)
            if (states[j].name == states[i].name)
                c.Fail("a second state named \"" + states[i].name + "\"");
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        PathScope group(c, "transitions");
        PathScope at(c, i);
        Resolve(transitions[i], false, c);
        // Resolve must come first: it has confirmed that the source name exists, so the search
        // cannot give -1 here. Indices are appended in authored order, so each state keeps its
        // transitions in the order of the controller's list.
        states[static_cast<size_t>(FindStateNamed(transitions[i].from))].transitions.push_back(
            static_cast<int>(i));
    }
    for (size_t i = 0; i < anyStateTransitions.size(); ++i) {
        PathScope group(c, "anyStateTransitions");
        PathScope at(c, i);
        // Any-state transitions are resolved but filed under no state, as they have no source.
        Resolve(anyStateTransitions[i], true, c);
    }
    _defaultState = defaultState.empty() ? 0 : FindStateNamed(defaultState);
    if (_defaultState < 0) {
        PathScope at(c, "defaultState");
        c.Fail("no state named \"" + defaultState + "\"");
    }
}

}  // namespace ff

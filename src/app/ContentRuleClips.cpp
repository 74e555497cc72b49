/*
 * Checks that the animation events on a fighter's clips are the ones its fight logic depends on.
 * CheckClipEvents first matches each event with the operations of the fighter's components, then
 * applies the rules for enemies or for the player. Those rules recognise attacks and deaths by the
 * state hooks and triggers in the controller, not by clip names. ClipReporter decides which file
 * each problem is reported against.
 */
#include "app/ContentRuleClips.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/ContentRuleControllers.h"
#include "app/ContentRuleReport.h"
#include "combat/HitData.h"
#include "core/SetEnemyState.h"
#include "core/SetPlayerState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

constexpr std::string_view kImpact = "Check4Hit";
constexpr std::string_view kBlockQuery = "CheckForEnemyBlock";
constexpr std::string_view kHandOver = "CheckForNextEnemies";
constexpr std::string_view kDeathTrigger = "death";
// An enemy state with one of these names is not taken for a death merely because it is hooked
// Death. The hand-over event is required on the player's finisher clips instead.
constexpr std::string_view kEnemyFinisherReactions[] = {"PunchLastAttackReaction", "KickLastAttackReaction",
                                                        "PowerShotReaction"};
// These states are left out of the ordinary attack rule, which asks for "Check4Hit". They land
// their blows through events of their own, listed in kPlayerStateEvents, so a finisher added to
// one table belongs in the other as well.
constexpr std::string_view kPlayerFinishers[] = {"PowerPunch", "PunchLastAttack", "KickLastAttack"};

// The events the player's flows end with, on the clips of the states the code cross-fades to.
struct RequiredEvents {
    std::string_view state;
    std::initializer_list<std::string_view> events;
};
const RequiredEvents kPlayerStateEvents[] = {
    {"Throw", {"ThrowEvent"}},
    {"PowerPunch", {"PowerPunchHit", "KoImageAndSound", kHandOver}},
    {"PunchLastAttack", {"PunchLastAttackHit", "KoImageAndSound", kHandOver}},
    {"KickLastAttack", {"KickLastAttackHit", "KoImageAndSound", kHandOver}},
    {"Victory", {"InvokeLevelComplete"}},
};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Names the event together with its time, because a clip can hold several events of the same
// function. The %g format drops trailing zeros, so half a second reads "0.5 s".
std::string At(const ClipEvent& event) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(event.time));
    return "\"" + event.function + "\" event at " + seconds + " s";
}

bool HasEvent(const AnimationClip& clip, std::string_view function) {
    return std::any_of(clip.events.begin(), clip.events.end(),
                       [&](const ClipEvent& e) { return e.function == function; });
}

// A state's meaning is read from the hook that sets the enemy's state: any SetEnemyState hook with
// the wanted value is enough. Hooks of other types fail the cast and are passed over.
bool HookedWith(const AnimatorState& state, EnemyStates value) {
    return std::any_of(state.hooks.hooks.begin(), state.hooks.hooks.end(), [&](const auto& hook) {
        const auto* set = dynamic_cast<const SetEnemyState*>(hook.get());
        return set && set->enemyState == value;
    });
}

bool HookedWith(const AnimatorState& state, PlayerSate value) {
    return std::any_of(state.hooks.hooks.begin(), state.hooks.hooks.end(), [&](const auto& hook) {
        const auto* set = dynamic_cast<const SetPlayerState*>(hook.get());
        return set && set->playerSate == value;
    });
}

// Looks at transitions between states as well as those from any state. Only a condition of mode If
// on the trigger counts; a transition that tests the same parameter in another mode does not make
// the state one the trigger enters.
bool EnteredOnTrigger(const AnimatorController& controller, const AnimatorState& state,
                      std::string_view trigger) {
    auto enters = [&](const AnimatorTransition& t) {
        return t.to == state.name &&
               std::any_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
                   return c.parameter == trigger && c.mode == ConditionMode::If;
               });
    };
    return std::any_of(controller.transitions.begin(), controller.transitions.end(), enters) ||
           std::any_of(controller.anyStateTransitions.begin(), controller.anyStateTransitions.end(), enters);
}

// Problems with a clip are fixed in the clip's file; an inline clip is fixed in its controller.
class ClipReporter {
public:
    // Holds references only, so the fighter, controller and report must outlive it.
    // CheckClipEvents creates one on its stack for each call.
    ClipReporter(const SceneObject& fighter, const AnimatorController& controller, ContentRuleReport& report)
        : _fighter(fighter), _controller(controller), _report(report) {}

    void Clip(const AnimatorState& state, const std::string& message) {
        const std::string what = "clip of state \"" + state.name + "\" " + message;
        // A state without a clip has no clip file to name either, so that problem also goes to the
        // controller, and from there to the fighter if the controller is inline.
        if (state.clip && !state.clip->path().empty())
            _report.Problem(state.clip->path(), what);
        else
            Controller(what);
    }
    void Controller(const std::string& message) {
        ReportInController(_fighter, _controller, message, _report);
    }
    void Fighter(const std::string& message) { _report.Problem(_fighter, message); }

private:
    const SceneObject& _fighter;
    const AnimatorController& _controller;
    ContentRuleReport& _report;
};

// Every event calls an operation on the animator's object; one no component has does nothing.
void CheckEventTargets(const SceneObject& fighter, const AnimatorController& controller, ClipReporter& out) {
    for (const auto& state : controller.states) {
        if (!state.clip)
            continue;
        for (const auto& event : state.clip->events) {
            // Only components on the fighter's own object are searched, not those on its children.
            // The problem is reported against the fighter, since the same clip may suit another
            // object that has the operation.
            const bool reaches =
                std::any_of(fighter.components().begin(), fighter.components().end(),
                            [&](const auto& c) { return c->Type().FindOperation(event.function); });
            if (!reaches)
                out.Fighter("clip " + state.clip->path() + ": " + At(event) +
                            " calls an operation none of the fighter's components has");
        }
    }
}

// Events are taken in the order the clip lists them, so "ahead" means earlier in that list. Enemy
// attacks pass false for blockQueryAhead and need no block query.
void CheckAttackClip(const AnimatorState& state, bool blockQueryAhead, ClipReporter& out) {
    if (!state.clip) {
        out.Clip(state, "is missing: the attack plays no clip and lands no blow");
        return;
    }
    bool impact = false;
    bool queried = false;
    for (const auto& event : state.clip->events) {
        if (event.function == kBlockQuery)
            queried = true;
        if (event.function != kImpact)
            continue;
        impact = true;
        if (!HitDataOf(event))
            out.Clip(state, "has a " + At(event) + " that carries no hit data");
        if (blockQueryAhead && !queried)
            out.Clip(state, "has a " + At(event) + " with no \"" + std::string(kBlockQuery) +
                                "\" event ahead of it");
        // Each query serves one impact. With the events query, hit, hit, the first hit passes and
        // the second is reported; query, hit, query, hit passes whole.
        queried = false;
    }
    if (!impact)
        out.Clip(state, "is an attack with no \"" + std::string(kImpact) + "\" event");
}

void CheckEnemyClips(const AnimatorController& controller, ClipReporter& out) {
    bool anyAttack = false;
    bool anyDeath = false;
    for (const auto& state : controller.states) {
        if (HookedWith(state, EnemyStates::Attacking)) {
            anyAttack = true;
            CheckAttackClip(state, false, out);
        }
        // Being entered on "death" makes a state a death whatever its name; the exception for
        // finisher reactions applies only to states known by their Death hook alone.
        const bool death =
            EnteredOnTrigger(controller, state, kDeathTrigger) ||
            (HookedWith(state, EnemyStates::Death) && !Contains(kEnemyFinisherReactions, state.name));
        if (!death)
            continue;
        anyDeath = true;
        // A death state without a clip is reported too, since nothing would then fire the
        // hand-over.
        if (!state.clip || !HasEvent(*state.clip, kHandOver))
            out.Clip(state, "is a death with no \"" + std::string(kHandOver) +
                                "\" event: the fight is never handed over");
    }
    // These two catch a controller in which no state matched at all. The loop above would
    // otherwise pass it without a word, having found nothing to check.
    if (!anyAttack)
        out.Controller("enemy controller has no state hooked Attacking (its attacks)");
    if (!anyDeath)
        out.Controller("enemy controller has no death state (entered on \"death\" or hooked Death)");
}

void CheckPlayerClips(const AnimatorController& controller, ClipReporter& out) {
    bool anyAttack = false;
    for (const auto& state : controller.states) {
        if (!HookedWith(state, PlayerSate::Attack) || Contains(kPlayerFinishers, state.name))
            continue;
        anyAttack = true;
        CheckAttackClip(state, true, out);
    }
    if (!anyAttack)
        out.Controller("player controller has no state hooked Attack (its attacks)");
    for (const RequiredEvents& required : kPlayerStateEvents) {
        const int index = controller.FindState(Animator::StringToHash(required.state));
        if (index < 0)
            continue;  // the missing state is reported with the controller's names
        const AnimatorState& state = controller.states[static_cast<size_t>(index)];
        // Each missing event gets its own line, so a "PowerPunch" state with no clip is reported
        // three times.
        for (std::string_view event : required.events)
            if (!state.clip || !HasEvent(*state.clip, event))
                out.Clip(state, "has no \"" + std::string(event) + "\" event");
    }
}

}  // namespace

const HitData* HitDataOf(const ClipEvent& event) {
    // Yields null when the argument holds something other than an asset, when the asset pointer is
    // empty, and when the asset is of another type. The returned pointer is owned by the event's
    // argument and must not outlive it.
    const auto* asset = std::get_if<std::shared_ptr<Asset>>(&event.arg.value);
    return asset ? dynamic_cast<const HitData*>(asset->get()) : nullptr;
}

void CheckClipEvents(const SceneObject& fighter, const AnimatorController& controller, FighterRole role,
                     ContentRuleReport& report) {
    ClipReporter out(fighter, controller, report);
    CheckEventTargets(fighter, controller, out);
    if (role == FighterRole::Enemy)
        CheckEnemyClips(controller, out);
    if (role == FighterRole::Player)
        CheckPlayerClips(controller, out);
}

}  // namespace ff

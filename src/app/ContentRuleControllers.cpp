/*
 * Holds, for each fighter role, the parameter and state names the game code uses on animator
 * controllers, and reports those a controller lacks or defines with another kind.
 * CheckControllerNames looks the names up by hash, and ReportInController picks the file to blame.
 * A name or kind changed in the fighters' code has to be changed in these tables too, or the check
 * will measure controllers against the old one.
 */
#include "app/ContentRuleControllers.h"

#include <string>

#include "app/ContentRuleReport.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Enum.h"

namespace ff {
namespace {

using P = AnimatorParameterType;

// The names of core/AnimatorPerametors.h that are parameters, with the kinds the enemy sets them as.
constexpr NamedParameter kEnemyParameters[] = {
    {"FightIdleId", P::Float},  {"UseIdle", P::Bool},
    {"ChangeIdle", P::Trigger}, {"IdleId", P::Float},
    {"DwarfId", P::Float},      {"walk", P::Bool},
    {"walkBack", P::Bool},      {"attack", P::Trigger},
    {"attackId", P::Int},       {"SmallHit_ReactionId", P::Int},
    {"SmallHit", P::Trigger},   {"TriggerReaction", P::Trigger},
    {"HitDirection", P::Int},   {"block", P::Trigger},
    {"death", P::Trigger},
};
// "FightIdleId" is also the state the enemy cuts to when a finisher is set up against it.
constexpr std::string_view kEnemyStates[] = {"FightIdleId", "PunchLastAttackReaction",
                                             "KickLastAttackReaction", "PowerShotReaction"};

// Spelling differs between the roles, such as "AttackID" here and "attackId" for the enemy. Each
// table must keep the exact form its role uses, because the lookup hashes the name as written.
constexpr NamedParameter kPlayerParameters[] = {
    {"ReactionID", P::Int}, {"HitDirection", P::Int},   {"TriggerReaction", P::Trigger},
    {"Victory", P::Bool},   {"WeakAttack", P::Trigger}, {"StrongAttack", P::Trigger},
    {"AttackID", P::Int},
};
constexpr std::string_view kPlayerStates[] = {"Dead",       "StandUp",         "Victory",       "Throw",
                                              "PowerPunch", "PunchLastAttack", "KickLastAttack"};

const char* Owner(FighterRole role) {
    return role == FighterRole::Player ? "player" : "enemy";
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

// The spans point at constant tables that last as long as the program, so callers may keep them. A
// plain fighter gets an empty span, which leaves CheckControllerNames nothing to look up.
std::span<const NamedParameter> ParametersAddressedOn(FighterRole role) {
    if (role == FighterRole::Enemy)
        return kEnemyParameters;
    if (role == FighterRole::Player)
        return kPlayerParameters;
    return {};
}

std::span<const std::string_view> StatesAddressedOn(FighterRole role) {
    if (role == FighterRole::Enemy)
        return kEnemyStates;
    if (role == FighterRole::Player)
        return kPlayerStates;
    return {};
}

void ReportInController(const SceneObject& fighter, const AnimatorController& controller,
                        const std::string& message, ContentRuleReport& report) {
    // An empty path means the controller has no file of its own. The problem then goes to the
    // fighter, with words added to say that its controller is meant.
    if (controller.path().empty())
        report.Problem(fighter, "its controller: " + message);
    else
        report.Problem(controller.path(), message);
}

void CheckControllerNames(const SceneObject& fighter, const AnimatorController& controller, FighterRole role,
                          ContentRuleReport& report) {
    const std::string owner = std::string(Owner(role)) + " controller";
    for (const NamedParameter& wanted : ParametersAddressedOn(role)) {
        const std::string kind(EnumName(wanted.type));
        const int index = controller.FindParameter(Animator::StringToHash(wanted.name));
        // A negative index means the name is not defined. The continue matters, as the index is
        // used on the parameter list just below.
        if (index < 0) {
            ReportInController(fighter, controller,
                               owner + " has no " + kind + " parameter " + Quoted(wanted.name), report);
            continue;
        }
        const AnimatorParameterType actual = controller.parameters[static_cast<size_t>(index)].type;
        // Existing is not enough: an enemy controller that declares "attackId" as Float is
        // reported, because the table has it as Int.
        if (actual != wanted.type) {
            const std::string is(EnumName(actual));
            ReportInController(fighter, controller,
                               owner + " parameter " + Quoted(wanted.name) + " is of kind " + is +
                                   "; the code uses it as " + kind,
                               report);
        }
    }
    // States have no kind to compare, so only their presence is checked.
    for (std::string_view state : StatesAddressedOn(role))
        if (controller.FindState(Animator::StringToHash(state)) < 0)
            ReportInController(fighter, controller, owner + " has no state " + Quoted(state), report);
}

}  // namespace ff

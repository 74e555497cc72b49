/*
 * Checks one fighter object: its limb markers, the hits its clips deal, the parameter for its
 * weapon moves, and the names and events its role needs. CheckFighter runs the marker check first,
 * because the hit check needs to know which limbs were found. Enemies and players must have an
 * animator with a controller; a plain fighter may go without, and is spared the rules on names and
 * clip events.
 */
#include "app/ContentRuleFighters.h"

#include <array>
#include <string>
#include <vector>

#include "app/ContentRuleClips.h"
#include "app/ContentRuleControllers.h"
#include "app/ContentRuleReport.h"
#include "combat/HitData.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "platform/anim/Animator.h"
#include "platform/melee/MeleeManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

struct Limb {
    BodyPart part;
    const TypeInfo& (*type)();
};
// CheckHitLimbs finds a limb's name by using the BodyPart value as a position in this array, so
// the entries must stay in the order of the enum's values. The type functions are stored rather
// than called, which puts off asking for the types until a check runs.
const std::array<Limb, 4> kLimbs = {{{BodyPart::LeftHand, &LeftHand::StaticType},
                                     {BodyPart::RightHand, &RightHand::StaticType},
                                     {BodyPart::Leftfoot, &LeftFoot::StaticType},
                                     {BodyPart::RightFoot, &RightFoot::StaticType}}};

const char* RoleName(FighterRole role) {
    switch (role) {
        case FighterRole::Enemy:
            return "enemy";
        case FighterRole::Player:
            return "player";
        case FighterRole::Fighter:
            break;
    }
    return "fighter";
}

// In the order the fighter searches its rig: itself, then each child's subtree in turn.
void CollectMarkers(const SceneObject& object, const TypeInfo& marker,
                    std::vector<const SceneObject*>& found) {
    // Types derived from the marker count as well. The object is noted before its children are
    // visited, so the first entry is the marker the fighter will take, which CheckMarkers relies
    // on.
    for (const auto& c : object.components())
        if (c->Type().IsA(marker))
            found.push_back(&object);
    for (const auto& child : object.children()) CollectMarkers(*child, marker, found);
}

// Which limbs the fighter has a marker for, indexed by BodyPart.
std::array<bool, 4> CheckMarkers(const SceneObject& fighter, ContentRuleReport& report) {
    std::array<bool, 4> has{};
    for (const Limb& limb : kLimbs) {
        std::vector<const SceneObject*> markers;
        CollectMarkers(fighter, limb.type(), markers);
        const std::string& kind = limb.type().name;
        has[static_cast<size_t>(limb.part)] = !markers.empty();
        if (markers.empty())
            report.Problem(fighter, "fighter has no " + kind + " marker");
        // The loop starts at 1 because marker 0 is the one in use. Each further marker is reported
        // on its own object, so three left hands give two lines, both naming the first as the one
        // taken.
        for (size_t i = 1; i < markers.size(); ++i)
            report.Problem(*markers[i], "fighter has two " + kind + " markers (it takes the first, " +
                                            report.Name(*markers[0]) + ")");
    }
    return has;
}

void CheckHitLimbs(const SceneObject& fighter, const AnimatorController& controller,
                   const std::array<bool, 4>& has, ContentRuleReport& report) {
    for (const auto& state : controller.states) {
        if (!state.clip)
            continue;
        for (const auto& event : state.clip->events) {
            const HitData* hit = HitDataOf(event);
            if (!hit)
                continue;
            const auto part = static_cast<size_t>(hit->bodyPart);
            // The value comes from content and may lie outside the four limbs. It is then called
            // by its number, such as "limb 7", and the range test below sends it on to the report
            // without reading past the array.
            const std::string limb =
                part < kLimbs.size() ? kLimbs[part].type().name : "limb " + std::to_string(part);
            if (part < has.size() && has[part])
                continue;
            report.Problem(fighter, "hit " + hit->path() + " (clip " + state.clip->path() +
                                        ") strikes with the " + limb +
                                        ", which the fighter has no marker for");
        }
    }
}

// The melee kit feeds the move set to the controller every frame; a parameter it cannot find
// leaves the fighter's weapon swings unreachable without a word.
void CheckMoveSetParameter(const SceneObject& fighter, const AnimatorController& controller,
                           ContentRuleReport& report) {
    const MeleeManager* melee = fighter.GetComponent<MeleeManager>();
    // The melee kit is optional, so a fighter without a MeleeManager has no move set to feed and
    // passes.
    if (!melee)
        return;
    const int index = controller.FindParameter(Animator::StringToHash(melee->moveSetParameter));
    // The index is tested before it is used, as a missing parameter gives a negative one. A
    // parameter of the right name but another kind is reported with the same message as a missing
    // one.
    if (index < 0 || controller.parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Int)
        ReportInController(fighter, controller,
                           "controller has no Int parameter \"" + melee->moveSetParameter +
                               "\" for the MeleeManager to feed the move set to",
                           report);
}

}  // namespace

void CheckFighter(const SceneObject& fighter, FighterRole role, ContentRuleReport& report) {
    // Markers are checked even when there is no controller, so a fighter lacking both hears of
    // both at once.
    const std::array<bool, 4> has = CheckMarkers(fighter, report);
    const Animator* animator = fighter.GetComponent<Animator>();
    const bool needsController = role != FighterRole::Fighter;
    if (!animator || !animator->controller) {
        if (needsController)
            report.Problem(fighter,
                           std::string(RoleName(role)) + " has no Animator with a controller on its object");
        return;
    }
    const AnimatorController& controller = *animator->controller;
    CheckHitLimbs(fighter, controller, has, report);
    CheckMoveSetParameter(fighter, controller, report);
    // Hits and the move set have been checked by now for any fighter with a controller. The
    // remaining rules depend on what the enemy or player code asks for, and a plain fighter has no
    // such list.
    if (!needsController)
        return;
    CheckControllerNames(fighter, controller, role, report);
    CheckClipEvents(fighter, controller, role, report);
}

}  // namespace ff

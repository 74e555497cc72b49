/*
 * Checks one level's objects and data against each other and reports each mismatch; it only reads
 * the level. CheckLevel first reports missing references, then runs the rules whose inputs exist:
 * groups and briefing need the enemies' parent, points need both parents, while roster and stage
 * run in either case. Group counts come from direct children, so the hierarchy is the reference
 * that the numbers in the level data must match. ContentRuleKinds tells which enemies join the
 * roster by themselves.
 */
#include "app/ContentRuleLevels.h"

#include <optional>
#include <string>
#include <vector>

#include "app/ContentRuleBriefing.h"
#include "app/ContentRuleReport.h"
#include "app/ContentRuleStage.h"
#include "level/LastObject.h"
#include "level/LevelData.h"
#include "level/Point.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

// Only 1 takes the singular, so an empty parent reads "0 enemy groups".
std::string Count(size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The hand-over wakes groups and points one at a time, so only the first of each starts awake.
void CheckStartsAwake(const SceneObject& parent, const std::string& what, ContentRuleReport& report) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        const SceneObject& child = *parent.child(i);
        if (i == 0 && !child.activeSelf())
            report.Problem(child, "the first " + what + " starts inactive; nothing activates it");
        if (i > 0 && child.activeSelf())
            report.Problem(child, what + " " + std::to_string(i) + " starts active; only the first may");
    }
}

void CheckGroups(const SceneObject& levelObject, const LevelData& level, const SceneObject& groups,
                 ContentRuleReport& report) {
    const size_t n = groups.childCount();
    // Compared as int, so a negative passes is reported as a mismatch instead of turning into a
    // huge unsigned count.
    if (level.passes != static_cast<int>(n))
        report.Problem(levelObject, "passes is " + std::to_string(level.passes) + " but " +
                                        report.Name(groups) + " holds " +
                                        Count(n, "enemy group", "enemy groups"));
    CheckStartsAwake(groups, "enemy group", report);
    // Stops before the last group, where the marker may sit: with 3 groups, 0 and 1 are searched.
    // Writing it as i + 1 < n keeps zero groups harmless, where n - 1 would wrap round to a huge
    // unsigned number. The search passes true to take in inactive objects, since the groups after
    // the first are meant to start inactive.
    for (size_t i = 0; i + 1 < n; ++i)
        if (groups.child(i)->GetComponentInChildren<LastObject>(true))
            report.Problem(*groups.child(i), "the LastObject marker sits in group " + std::to_string(i) +
                                                 " of " + std::to_string(n) +
                                                 "; the final fight's ending would start early");
}

void CheckPoints(const SceneObject& levelObject, const SceneObject& points, size_t groups,
                 ContentRuleReport& report) {
    // Only children with a Point count, so one stray among 3 children under 3 groups gives two
    // problems: the stray itself, and 2 points for 3 groups.
    size_t n = 0;
    for (const auto& child : points.children()) {
        if (child->GetComponent<Point>())
            ++n;
        else
            report.Problem(*child,
                           "is under the level's points but is no guidance point (no Point component)");
    }
    if (n != groups)
        report.Problem(levelObject, Count(n, "guidance point", "guidance points") + " for " +
                                        Count(groups, "enemy group", "enemy groups") +
                                        ": one is needed per group");
    CheckStartsAwake(points, "guidance point", report);
}

void CheckRoster(const SceneObject& levelObject, const LevelData& level, const ContentRuleKinds& kinds,
                 ContentRuleReport& report) {
    for (size_t i = 0; i < level.enemies.size(); ++i) {
        const SceneObject* enemy = level.enemies[i].Get();
        if (!enemy) {
            report.Problem(levelObject, "enemies entry " + std::to_string(i) + " names no object");
            continue;
        }
        const std::string self = kinds.SelfRegisteringType(*enemy);
        if (!self.empty())
            report.Problem(levelObject, report.Name(*enemy) + " is listed in enemies and registers itself (" +
                                            self + "): it is counted twice and its group is never beaten");
    }
}

// The enemies the level sends: those that join the roster by themselves and those listed in it.
size_t EnemiesSent(const LevelData& level, const SceneObject& groups, const ContentRuleKinds& kinds) {
    // Two passes that do not overlap: self-registering objects anywhere below the groups, then
    // listed enemies that do not self-register. With two self-registering enemies in the groups,
    // one of them also listed, and one plain listed enemy, the result is 2 + 1 = 3.
    size_t n = 0;
    std::vector<const SceneObject*> pending{&groups};
    while (!pending.empty()) {
        const SceneObject* object = pending.back();
        pending.pop_back();
        if (object != &groups && !kinds.SelfRegisteringType(*object).empty())
            ++n;
        for (const auto& child : object->children()) pending.push_back(child.get());
    }
    for (const Ref<SceneObject>& listed : level.enemies)
        if (listed && kinds.SelfRegisteringType(*listed).empty())
            ++n;
    return n;
}

void CheckBriefing(const SceneObject& levelObject, const LevelData& level, const SceneObject& groups,
                   const ContentRuleKinds& kinds, ContentRuleReport& report) {
    // A description that yields no number promises nothing, so there is nothing to compare.
    const std::optional<int> promised = EnemiesCountedIn(level.description);
    if (!promised)
        return;
    const size_t sent = EnemiesSent(level, groups, kinds);
    if (static_cast<size_t>(*promised) != sent)
        report.Problem(levelObject, "the description counts " +
                                        Count(static_cast<size_t>(*promised), "enemy", "enemies") +
                                        " but the level sends " + std::to_string(sent));
}

}  // namespace

void CheckLevel(const SceneObject& levelObject, const LevelData& level, const ContentRuleKinds& kinds,
                ContentRuleReport& report) {
    if (!level.playerPoint)
        report.Problem(levelObject, "level has no playerPoint");
    const SceneObject* groups = level.enemiesParent.Get();
    const SceneObject* points = level.pointsParent.Get();
    if (!groups)
        report.Problem(levelObject, "level has no enemiesParent");
    if (!points)
        report.Problem(levelObject, "level has no pointsParent");
    if (groups) {
        CheckGroups(levelObject, level, *groups, report);
        CheckBriefing(levelObject, level, *groups, kinds, report);
    }
    // The point rule needs the group count, so a missing parent, already reported above, does not
    // bring a second, misleading count problem.
    if (groups && points)
        CheckPoints(levelObject, *points, groups->childCount(), report);
    CheckRoster(levelObject, level, kinds, report);
    CheckStage(levelObject, level, report);
}

}  // namespace ff

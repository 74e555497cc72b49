/*
 * Checks the references and counts that the menu and match objects rely on. CheckLevelSelection
 * goes through its buttons in order and derives the level each must open from its position,
 * comparing that with the numbers stored in the button's click calls. The two managers are checked
 * on their own for empty entries, and CheckLevelsForButtons compares a level manager with a level
 * selection, so its caller must have both at hand.
 */
#include "app/ContentRuleMenus.h"

#include <string>
#include <variant>

#include "app/ContentRuleReport.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "menus/LevelButtonData.h"
#include "menus/LevelSelection.h"
#include "platform/reflect/Hook.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace ff {
namespace {

constexpr std::string_view kLevelButtonCall = "OnLevelButtonClick";

// The level numbers a button's click asks for; a button bound to no level asks for none.
std::vector<int> LevelsOpenedBy(const Button& button) {
    std::vector<int> levels;
    for (const HookCall& call : button.onClick.calls()) {
        if (!call.operation || call.operation->name != kLevelButtonCall)
            continue;
        const int* level = std::get_if<int>(&call.arg);
        // get_if gives null when the argument holds no int. Such a call is kept as 0, which
        // matches no button since levels count from 1, so it is reported as opening level 0 rather
        // than as a missing call.
        levels.push_back(level ? *level : 0);
    }
    return levels;
}

void CheckLevelButton(const SceneObject& object, const LevelButtonData* data, size_t index,
                      ContentRuleReport& report) {
    const std::string which = "levelButtons entry " + std::to_string(index);
    // With no button data there is no object of its own to report against, so the selection is
    // named with the entry's index.
    if (!data) {
        report.Problem(object, which + " names no level button");
        return;
    }
    const Button* button = data->button.Get();
    if (!button) {
        report.Problem(data->object(), "level button has no button");
        return;
    }
    const int level = static_cast<int>(index) + 1;
    const std::vector<int> opened = LevelsOpenedBy(*button);
    if (opened.empty())
        report.Problem(data->object(), "level button " + std::to_string(level) + " does not call " +
                                           std::string(kLevelButtonCall));
    // Each matching call is checked: on entry 2, which must open level 3, calls for 3 and 4 report
    // only the 4.
    for (int asked : opened)
        if (asked != level)
            report.Problem(data->object(), "level button " + std::to_string(level) + " (" + which +
                                               ") opens level " + std::to_string(asked));
}

}  // namespace

void CheckLevelSelection(const SceneObject& object, const LevelSelection& selection,
                         ContentRuleReport& report) {
    // The scroll aims at the entry numbered like the highest unlocked level, 1 up to the button count.
    const size_t needed = selection.levelButtons.size() + 1;
    const size_t has = selection.scrollbarValues.size();
    // Five buttons need 6 values, because the numbers 1 to 5 index the list directly and entry 0
    // comes before them; surplus values pass.
    if (has < needed)
        report.Problem(object, std::to_string(selection.levelButtons.size()) + " level buttons need " +
                                   std::to_string(needed) + " scrollbarValues; there are " +
                                   std::to_string(has));
    for (size_t i = 0; i < selection.levelButtons.size(); ++i)
        CheckLevelButton(object, selection.levelButtons[i].Get(), i, report);
}

void CheckGameManager(const SceneObject& object, const GameManager& manager, ContentRuleReport& report) {
    if (manager.players.empty())
        report.Problem(object, "GameManager has no players to spawn");
    for (size_t i = 0; i < manager.players.size(); ++i)
        if (!manager.players[i])
            report.Problem(object, "players entry " + std::to_string(i) + " names no template");
}

void CheckLevelManager(const SceneObject& object, const LevelManager& manager, ContentRuleReport& report) {
    for (size_t i = 0; i < manager.levels.size(); ++i) {
        const SceneObject* level = manager.levels[i].Get();
        if (!level || !level->GetComponent<LevelData>())
            report.Problem(object, "levels entry " + std::to_string(i) + " is no level (no LevelData)");
    }
}

void CheckLevelsForButtons(const LevelManager& manager, const LevelSelection& selection,
                           ContentRuleReport& report) {
    const size_t buttons = selection.levelButtons.size();
    // Only a shortage is reported; levels beyond the last button pass.
    if (manager.levels.size() < buttons)
        report.Problem(manager.object(), std::to_string(manager.levels.size()) + " levels for the " +
                                             std::to_string(buttons) + " level buttons of " +
                                             report.FileOf(selection.object()));
}

}  // namespace ff

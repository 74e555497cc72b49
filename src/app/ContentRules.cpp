/*
 * Walks an object tree and hands each object to the rules that match the components it carries.
 * ContentRuleKinds looks the type names up in the registry at construction, so the types must be
 * registered before that. CheckContentRules then asks it for fighters and their role, and finds
 * the other kinds by their component class.
 */
#include "app/ContentRules.h"

#include "app/ContentRuleFighters.h"
#include "app/ContentRuleLevels.h"
#include "app/ContentRuleMenus.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "menus/LevelSelection.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ff {

ContentRuleKinds::ContentRuleKinds(const ContentRuleTypes& types)
    : _fighter(TypeRegistry::Get().Find(types.fighter)),
      _enemy(TypeRegistry::Get().Find(types.enemy)),
      _player(TypeRegistry::Get().Find(types.player)) {
    // Unknown names are dropped here, while the three single types may stay null, which Carries
    // turns into no match.
    for (const auto& name : types.selfRegistering)
        if (const TypeInfo* type = TypeRegistry::Get().Find(name))
            _selfRegistering.push_back(type);
}

bool ContentRuleKinds::Carries(const SceneObject& object, const TypeInfo* type) {
    if (!type)
        return false;
    for (const auto& c : object.components())
        if (c->Type().IsA(*type))
            return true;
    return false;
}

FighterRole ContentRuleKinds::RoleOf(const SceneObject& fighter) const {
    // Enemy is tested first, so a fighter carrying both types is treated as an enemy.
    if (Carries(fighter, _enemy))
        return FighterRole::Enemy;
    if (Carries(fighter, _player))
        return FighterRole::Player;
    return FighterRole::Fighter;
}

std::string ContentRuleKinds::SelfRegisteringType(const SceneObject& object) const {
    for (const TypeInfo* type : _selfRegistering)
        if (Carries(object, type))
            return type->name;
    return {};
}

// The tests are independent, so an object carrying several of these components gets each rule set,
// and a parent is checked before its children.
void CheckContentRules(const SceneObject& root, const ContentRuleKinds& kinds, ContentRuleReport& report) {
    if (kinds.IsFighter(root))
        CheckFighter(root, kinds.RoleOf(root), report);
    if (const auto* level = root.GetComponent<LevelData>())
        CheckLevel(root, *level, kinds, report);
    if (const auto* selection = root.GetComponent<LevelSelection>())
        CheckLevelSelection(root, *selection, report);
    if (const auto* manager = root.GetComponent<GameManager>())
        CheckGameManager(root, *manager, report);
    if (const auto* manager = root.GetComponent<LevelManager>())
        CheckLevelManager(root, *manager, report);
    for (const auto& child : root.children()) CheckContentRules(*child, kinds, report);
}

}  // namespace ff

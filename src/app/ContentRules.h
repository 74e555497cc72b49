#pragma once
// The game's rules for content, run over every built scene and template: fighters, their
// controllers and clips, levels, the level selection and the match controller.
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace ff {

class ContentRuleReport;

// The component types the rules recognise, by their names in the type registry; a name that is
// not registered matches nothing.
struct ContentRuleTypes {
    std::string fighter = "Character";
    std::string enemy = "EnemyAI";
    std::string player = "PlayerCombatInput";
    // Enemies that add themselves to their level's roster.
    std::vector<std::string> selfRegistering = {"EnemyAI"};
};

// What a fighter is, for the rules that depend on it.
enum class FighterRole { Fighter, Enemy, Player };

// The registered types behind ContentRuleTypes.
class ContentRuleKinds {
public:
    explicit ContentRuleKinds(const ContentRuleTypes& types);

    // Whether the object carries a component of that kind (or derived from it).
    bool IsFighter(const SceneObject& object) const { return Carries(object, _fighter); }
    FighterRole RoleOf(const SceneObject& fighter) const;
    // The name of the self-registering type the object carries, or "" when none.
    std::string SelfRegisteringType(const SceneObject& object) const;

private:
    static bool Carries(const SceneObject& object, const TypeInfo* type);
    const TypeInfo* _fighter;
    const TypeInfo* _enemy;
    const TypeInfo* _player;
    std::vector<const TypeInfo*> _selfRegistering;
};

// Runs every object rule over `root` and the objects below it, active or not.
void CheckContentRules(const SceneObject& root, const ContentRuleKinds& kinds, ContentRuleReport& report);

}  // namespace ff

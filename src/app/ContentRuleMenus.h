#pragma once
// Rules for the screens around the fights: the level selection has a scroll position for every
// value its automatic scroll can aim at and each level button opens its own level; the match
// controller has fighters to spawn; the level manager has a level for every level button.
#include "app/ContentRules.h"

namespace ff {

class GameManager;
class LevelManager;
class LevelSelection;

void CheckLevelSelection(const SceneObject& object, const LevelSelection& selection,
                         ContentRuleReport& report);
void CheckGameManager(const SceneObject& object, const GameManager& manager, ContentRuleReport& report);
void CheckLevelManager(const SceneObject& object, const LevelManager& manager, ContentRuleReport& report);
// Across scenes: a level button stores its number, and the level scene opens that entry of `levels`.
void CheckLevelsForButtons(const LevelManager& manager, const LevelSelection& selection,
                           ContentRuleReport& report);

}  // namespace ff

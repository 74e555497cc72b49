#pragma once
// Rules for a level's stage: its walkable mesh builds, the player can walk from the start to
// every guidance point, and no blocking prop stands on the player's or an enemy's spawn point.
// Levels without a walkable-mesh surface are not checked.
#include "app/ContentRules.h"

namespace ff {

class LevelData;

void CheckStage(const SceneObject& levelObject, const LevelData& level, ContentRuleReport& report);

}  // namespace ff

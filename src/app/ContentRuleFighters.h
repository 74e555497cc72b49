#pragma once
// Rules for one fighter: one marker of each limb kind on its rig, and every hit its clips carry
// striking with a limb it has; for enemies and players also their controller and clips.
#include "app/ContentRules.h"

namespace ff {

void CheckFighter(const SceneObject& fighter, FighterRole role, ContentRuleReport& report);

}  // namespace ff

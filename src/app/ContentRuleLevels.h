#pragma once
// Rules for one level: as many enemy groups as its passes, one guidance point per group, a
// player point, only the first group and point awake at the start, the final-group marker in the
// final group, and no enemy both listed in its roster and registering itself.
#include "app/ContentRules.h"

namespace ff {

class LevelData;

void CheckLevel(const SceneObject& levelObject, const LevelData& level, const ContentRuleKinds& kinds,
                ContentRuleReport& report);

}  // namespace ff

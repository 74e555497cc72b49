#pragma once
// One level's settings gathered in a record, as level tables in tools and content keep them. The
// running game reads the same settings from the level's LevelData.
#include <string>

#include "level/LevelDefaults.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneObject.h"

namespace ff {

struct Level {
    FF_RECORD(Level)
public:
    static void Describe(TypeBuilder<Level>& t);

    Ref<SceneObject> levelObj;
    std::string missionTitle;
    std::string description;
    int passes = level_defaults::kPasses;
    int time = level_defaults::kSeconds;
    int levelScore = level_defaults::kScore;
    int threeStars = level_defaults::kThreeStarSeconds;
    int twoStars = level_defaults::kTwoStarSeconds;
    Ref<SceneObject> startCutScene;
};

}  // namespace ff

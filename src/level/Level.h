#pragma once
// One level's settings gathered in a record, as level tables in tools and content keep them. The
// running game reads the same settings from the level's LevelData.
#include <string>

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
    int passes = 1;
    int time = 90;
    int levelScore = 500;
    int threeStars = 40;
    int twoStars = 20;
    Ref<SceneObject> startCutScene;
};

}  // namespace ff

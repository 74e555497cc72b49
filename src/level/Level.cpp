/*
 * Publishes the level record's fields to the reflection layer. Each string is the key by which its
 * field is reached, so changing one affects whatever content uses it.
 */
#include "level/Level.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Level)

void Level::Describe(TypeBuilder<Level>& t) {
    t.Field("levelObj", &Level::levelObj);
    t.Field("missionTitle", &Level::missionTitle);
    t.Field("description", &Level::description);
    t.Field("passes", &Level::passes);
    t.Field("time", &Level::time);
    t.Field("levelScore", &Level::levelScore);
    t.Field("threeStars", &Level::threeStars);
    t.Field("twoStars", &Level::twoStars);
    t.Field("startCutScene", &Level::startCutScene);
}

}  // namespace ff

/*
 * Registers the blow description with the reflection system and binds its seven fields to names;
 * it holds no behaviour.
 */
#include "combat/HitData.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(HitData)

void HitData::Describe(TypeBuilder<HitData>& t) {
    t.Field("particals", &HitData::particals);
    t.Field("hitSound", &HitData::hitSound);
    t.Field("force", &HitData::force);
    t.Field("attackDistance", &HitData::attackDistance);
    t.Field("damage", &HitData::damage);
    t.Field("bodyPart", &HitData::bodyPart);
    t.Field("reactionType", &HitData::reactionType);
}

}  // namespace ff

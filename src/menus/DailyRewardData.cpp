/*
 * Registers the fields of one ladder tile by name; DailyReward keeps a list of these records and
 * indexes it by ladder step.
 */
#include "menus/DailyRewardData.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace ff {

FF_REGISTER_TYPE(DailyRewardData)

void DailyRewardData::Describe(TypeBuilder<DailyRewardData>& t) {
    t.Field("image", &DailyRewardData::image);
    t.Field("enableSprite", &DailyRewardData::enableSprite);
    t.Field("reward", &DailyRewardData::reward);
    t.Field("checkMark", &DailyRewardData::checkMark);
}

}  // namespace ff

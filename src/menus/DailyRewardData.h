#pragma once
// One tile of the daily reward ladder: its picture, the look it takes once due or claimed in the
// current run of days, and its check mark (whose animation plays when the tile is claimed).
#include "platform/math/Math.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Ref.h"

namespace ff {

class Image;
class SceneObject;

struct DailyRewardData {
    FF_RECORD(DailyRewardData)
public:
    static void Describe(TypeBuilder<DailyRewardData>& t);

    Ref<Image> image;
    // The tile's look when due or claimed; our pictures are flat colours.
    Color enableSprite{1, 1, 1, 1};
    // Shown on the tile; the payout itself comes from the reward ladder.
    int reward = 0;
    Ref<SceneObject> checkMark;
};

}  // namespace ff

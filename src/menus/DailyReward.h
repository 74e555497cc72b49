#pragma once
// The daily reward panel of the main menu: once per calendar day it offers the next step of a
// six-day ladder (100 to 600 coins); a missed day starts the ladder again. It opens by itself when
// a reward is due; a claim ticks the tile, flies coins into the panel's coin label and closes.
#include <array>
#include <optional>
#include <vector>

#include "menus/DailyRewardData.h"
#include "platform/scene/Component.h"
#include "platform/time/DateTime.h"

namespace ff {

class Button;
class Text;

class DailyReward : public Component {
    FF_TYPE(DailyReward, Component)
public:
    static void Describe(TypeBuilder<DailyReward>& t);

    void Start() override;

    void ClaimBtn();
    void CloseBtn();

    // The stored claim day as the device locale wrote it; failing that, in the invariant form a
    // changed locale or a hand edit may leave. nullopt when neither reads.
    static std::optional<DateTime> ReadClaimDate();
    // What the ladder step `step` pays; 0 outside the ladder.
    static int RewardOf(int step);
    int index() const { return _index; }

    Ref<SceneObject> dailyRewardPanel;
    Ref<Button> clamBtn;
    Ref<Text> coinTxt;
    std::vector<DailyRewardData> dailyRewardData;
    DateTime dtToday;
    DateTime previousDate;

private:
    void CommonInStart();
    void ClosePanelOnClam();
    void ContinueRun();
    void LockClaimButton();
    void FlyCoins(int reward);

    int _index = 0;
    static constexpr std::array<int, 6> _dailyRewards{100, 200, 300, 400, 500, 600};
};

}  // namespace ff

#pragma once
// The spin wheel panel of the main menu: one free spin, then spins earned by rewarded ads, each
// ad-granted spin starting a 30-minute wait. The prize is drawn when the spin starts; the wheel's
// animation only turns to the drawn segment and brings up the claim panel.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/time/DateTime.h"

namespace ff {

class Animator;
class AudioSource;
class Button;
class Image;
class Text;

class SpinWheel : public Component {
    FF_TYPE(SpinWheel, Component)
public:
    static void Describe(TypeBuilder<SpinWheel>& t);
    static inline SpinWheel* Instance = nullptr;
    static constexpr int kSegments = 10;

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void StarSpin();
    void OnCollect();
    void WatchAd();
    void SpinAdReward();

    // The segments' animation triggers and prizes, paired by index.
    static std::string_view TriggerOf(int segment);
    static int PrizeOf(int segment);
    // What the ad button's countdown shows for a remaining wait: the first 8 characters of the
    // span written as [-][d.]hh:mm:ss.
    static std::string CountdownText(std::int64_t seconds);
    int totalReward() const { return _totalReward; }

    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
    Ref<Button> startSpinBtn;
    Ref<Button> adButton;
    Ref<Button> closeBtn;
    Ref<Text> coinTxtClaimPanel;
    Ref<SceneObject> clamPanelBg;
    Ref<SceneObject> startButtonShineEffect;
    Ref<SceneObject> adButtonShineEffect;
    Ref<Image> adButtonIcon;
    Ref<Text> adButtonTimeTxt;
    // The ad button's colour set: its icon wears the normal colour when an ad may be watched and
    // the disabled one while the wait runs.
    Color adButtonNormalColor{1, 1, 1, 1};
    Color adButtonDisabledColor{0.5f, 0.5f, 0.5f, 1};

private:
    void ShowAdReady();
    void ShowAdWaiting();
    void SetAdButtonAnimating(bool animating);

    int _totalReward = 0;
    bool _prizePending = false;
    static constexpr std::array<std::string_view, kSegments> _values{"10", "5_1", "1_1", "100", "15",
                                                                     "20", "5_2", "1_2", "50",  "2"};
    static constexpr std::array<int, kSegments> _rewards{1000, 500,  100, 10000, 1500,
                                                         5000, 2000, 500, 100,   5000};
    DateTime _afterTime = DateTime::MinValue();
    std::int64_t _calculatedTime = 0;  // seconds
};

}  // namespace ff

/*
 * Drives the prize wheel through its whole cycle: a free spin, the collected prize, the ad button,
 * the spin an ad grants and the timed wait that follows. The state lives in the preferences
 * availableSpin, spinAdWaitTime and cash, and the wheel updates its buttons from it as frames run.
 * Device clock and locale are overridden, so every wait and countdown can be worked out exactly.
 * The last tests cover the countdown text and the rule deciding which ad outcomes grant a spin.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "ads/RewardRouting.h"
#include "menus/SpinWheel.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Locale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

constexpr const char* kScene = "wheel";
const Color kNormal{1, 1, 1, 1};
const Color kDisabled{0.4f, 0.4f, 0.4f, 1};

// The wheel's buttons and labels as the panel authors them: the ad button hidden until the free
// spin is used.
void BuildWheel(Scene& scene) {
    SceneObject& root = scene.CreateObject("Wheel");
    auto& wheel = root.AddComponent<SpinWheel>();
    wheel.startSpinBtn = root.CreateChild("Spin").AddComponent<Button>();
    SceneObject& ad = root.CreateChild("Ad");
    ad.SetActive(false);
    wheel.adButton = ad.AddComponent<Button>();
    wheel.adButtonIcon = ad.CreateChild("Icon").AddComponent<Image>();
    SceneObject& time = ad.CreateChild("Time");
    // The countdown label starts hidden, so a test that finds it active knows the wheel turned it
    // on.
    time.SetActive(false);
    wheel.adButtonTimeTxt = time.AddComponent<Text>();
    wheel.adButtonShineEffect = ad.CreateChild("Shine");
    wheel.startButtonShineEffect = root.CreateChild("SpinShine");
    wheel.closeBtn = root.CreateChild("Close").AddComponent<Button>();
    wheel.clamPanelBg = root.CreateChild("Claim");
    wheel.adButtonNormalColor = kNormal;
    wheel.adButtonDisabledColor = kDisabled;
}

DateTime At(int hour, int minute, int second) {
    // Month and day differ, so a stored date with the two swapped would not match. Make's result
    // is dereferenced unchecked, so callers must pass a valid time.
    return *DateTime::Make(2026, 7, 4, hour, minute, second);
}

class SpinWheelTest : public ::testing::Test {
protected:
    SpinWheelTest() {
        // Both overrides are static and would leak into other tests, hence the matching clears in
        // the destructor.
        DeviceClock::SetOverride(At(18, 5, 9));
        Locale::SetDeviceOverride(Locale::EnglishUnitedStates());
    }
    ~SpinWheelTest() override {
        DeviceClock::ClearOverride();
        Locale::ClearDeviceOverride();
    }
    void Open() {
        // Some tests call Open several times on one engine, so the scene is registered only the
        // first time.
        if (!engine.scenes().SceneExists("wheel"))
            engine.scenes().RegisterScene("wheel", BuildWheel);
        ASSERT_TRUE(engine.scenes().LoadSceneNow(kScene));
        engine.Frame();
        wheel = SpinWheel::Instance;
        ASSERT_NE(wheel, nullptr);
    }
    // The closing frame matters: the ad button is brought up by the wheel's frame update, not by
    // OnCollect itself.
    void SpinAndCollect() {
        wheel->StarSpin();
        wheel->OnCollect();
        engine.Frame();
    }
    bool AdReady() const { return wheel->adButton->interactable; }
    PreferenceStore& prefs() { return engine.prefs(); }

    Engine engine;
    SpinWheel* wheel = nullptr;
};

TEST_F(SpinWheelTest, TheFreeSpinPaysItsSegmentThenOffersTheAdButton) {
    Open();
    // No preference was written beforehand, so this 1 is the free spin a new player is given.
    EXPECT_EQ(prefs().GetInt("availableSpin"), 1);
    EXPECT_TRUE(wheel->startSpinBtn->object().activeSelf());
    wheel->StarSpin();
    // Noted before collecting, so that the balance can be compared with the prize that was
    // promised.
    const int prize = wheel->totalReward();
    EXPECT_GT(prize, 0);
    EXPECT_FALSE(wheel->startSpinBtn->interactable);
    EXPECT_FALSE(wheel->closeBtn->interactable) << "the close button is locked while a prize is pending";
    EXPECT_FALSE(wheel->startButtonShineEffect->activeSelf());
    wheel->OnCollect();
    EXPECT_EQ(prefs().GetInt("cash"), prize);
    EXPECT_EQ(prefs().GetInt("availableSpin"), 0);
    EXPECT_TRUE(wheel->closeBtn->interactable);
    engine.Frame();
    EXPECT_TRUE(wheel->adButton->object().activeSelf());
    EXPECT_TRUE(AdReady());
    EXPECT_TRUE(wheel->adButtonShineEffect->activeSelf());
    EXPECT_FALSE(wheel->adButtonTimeTxt->object().activeSelf());
    EXPECT_EQ(wheel->adButtonIcon->color, kNormal);
}

TEST_F(SpinWheelTest, EverySpinDrawsASegmentAndPaysThatSegmentsPrize) {
    prefs().SetInt("availableSpin", 1);
    Open();
    bool seen[SpinWheel::kSegments] = {};
    for (int spin = 0; spin < 200; ++spin) {
        wheel->StarSpin();
        int drawn = -1;
        // Takes the first segment with the drawn prize, so a prize found on two segments is always
        // counted under its lower index.
        for (int i = 0; i < SpinWheel::kSegments; ++i)
            if (drawn < 0 && SpinWheel::PrizeOf(i) == wheel->totalReward())
                drawn = i;
        ASSERT_GE(drawn, 0) << wheel->totalReward();
        seen[drawn] = true;
    }
    // Prizes 500, 100 and 5000 sit on two segments each; the seven distinct prizes all come up.
    for (int i : {0, 1, 2, 3, 4, 5, 6}) EXPECT_TRUE(seen[i]) << i;
}

TEST_F(SpinWheelTest, ASecondCollectOfOneSpinPaysNothing) {
    Open();
    wheel->StarSpin();
    const int prize = wheel->totalReward();
    wheel->OnCollect();
    wheel->OnCollect();  // a double tap while the claim panel hides
    EXPECT_EQ(prefs().GetInt("cash"), prize);
}

TEST_F(SpinWheelTest, CollectingSaturatesTheBalance) {
    // Leaves room for only 10 more coins, so a larger prize must be cut to the maximum instead of
    // wrapping to a negative balance.
    prefs().SetInt("cash", std::numeric_limits<int>::max() - 10);
    Open();
    SpinAndCollect();
    EXPECT_EQ(prefs().GetInt("cash"), std::numeric_limits<int>::max());
}

TEST_F(SpinWheelTest, AnAdSpinStartsAThirtyMinuteWaitKeptInTheFixedForm) {
    // German normally writes dates day first with dots, so getting the same string under both
    // locales shows that the stored form ignores the device's.
    for (const char* locale : {"en-US", "de-DE"}) {
        SCOPED_TRACE(locale);
        Locale::SetDeviceOverride(*Locale::FromName(locale));
        DeviceClock::SetOverride(At(18, 5, 9));
        // Undoes the previous pass, which left a granted spin and a running wait behind.
        prefs().SetInt("availableSpin", 0);
        prefs().DeleteKey("spinAdWaitTime");
        Open();
        wheel->SpinAdReward();
        // 18:05:09 plus thirty minutes is 18:35:09.
        EXPECT_EQ(prefs().GetString("spinAdWaitTime"), "07/04/2026 18:35:09");
        EXPECT_EQ(prefs().GetInt("availableSpin"), 1);
        EXPECT_FALSE(wheel->adButton->object().activeSelf());
        EXPECT_TRUE(wheel->startSpinBtn->interactable);
        EXPECT_TRUE(wheel->startButtonShineEffect->activeSelf());
    }
}

TEST_F(SpinWheelTest, TheAdButtonCountsDownAndIsReadyOnceTheWaitHasPassed) {
    Open();
    SpinAndCollect();
    wheel->SpinAdReward();
    DeviceClock::SetOverride(At(18, 5, 29));
    // Uses up the spin the ad granted, since the ad button with its countdown is shown only when
    // no spin is left.
    SpinAndCollect();
    EXPECT_FALSE(AdReady());
    // The wait ends at 18:35:09 and the clock reads 18:05:29, which leaves 29 minutes 40 seconds.
    EXPECT_EQ(wheel->adButtonTimeTxt->text, "00:29:40");
    EXPECT_TRUE(wheel->adButtonTimeTxt->object().activeSelf());
    EXPECT_EQ(wheel->adButtonIcon->color, kDisabled);
    EXPECT_FALSE(wheel->adButtonShineEffect->activeSelf());
    // Exactly the end of the wait, where the key must still be there; one second later the
    // comparison passes and the key is removed.
    DeviceClock::SetOverride(At(18, 35, 9));
    engine.Frame();
    EXPECT_TRUE(prefs().HasKey("spinAdWaitTime")) << "the wait holds until its moment has passed";
    DeviceClock::SetOverride(At(18, 35, 10));
    engine.Frame();
    EXPECT_FALSE(prefs().HasKey("spinAdWaitTime"));
    // The key was cleared during the frame before; one more is run before the button is expected
    // to be ready.
    engine.Frame();
    EXPECT_TRUE(AdReady());
}

TEST_F(SpinWheelTest, AWaitSurvivesARestart) {
    prefs().SetInt("availableSpin", 0);
    prefs().SetString("spinAdWaitTime", "07/04/2026 18:15:00");
    Open();
    EXPECT_FALSE(AdReady());
    // From 18:05:09 to the stored 18:15:00 is 9 minutes 51 seconds.
    EXPECT_EQ(wheel->adButtonTimeTxt->text, "00:09:51");
}

TEST_F(SpinWheelTest, AClockSetBackADayLengthensTheWait) {
    prefs().SetInt("availableSpin", 0);
    prefs().SetString("spinAdWaitTime", "07/04/2026 18:35:09");
    DeviceClock::SetOverride(*DateTime::Make(2026, 7, 3, 18, 5, 9));
    Open();
    // With the clock on 3 July the wait is one day and thirty minutes. Written out that is
    // 1.00:30:00, and the label keeps its first eight characters.
    EXPECT_EQ(wheel->adButtonTimeTxt->text, "1.00:30:");
}

TEST_F(SpinWheelTest, AWaitThatDoesNotReadIsNoWait) {
    // Includes a day-first date and a 12-hour time, both readable to a person but not in the fixed
    // form. Such a value must be deleted and must leave the ad button ready.
    for (const char* stored : {"", "04.07.2026 18:35:09", "07/04/2026 6:35:09 PM", "never"}) {
        SCOPED_TRACE(stored);
        prefs().SetInt("availableSpin", 0);
        prefs().SetString("spinAdWaitTime", stored);
        Open();
        EXPECT_FALSE(prefs().HasKey("spinAdWaitTime"));
        EXPECT_TRUE(AdReady());
    }
}

// A span in seconds, negative once the wait is over, with the label text expected for it.
struct CountdownCase {
    const char* name;
    std::int64_t seconds;
    const char* shown;
};
void PrintTo(const CountdownCase& c, std::ostream* out) {
    *out << c.name;
}

class SpinWheelCountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(SpinWheelCountdownTest, ShowsTheFirstEightCharactersOfTheSpan) {
    EXPECT_EQ(SpinWheel::CountdownText(GetParam().seconds), GetParam().shown);
}

// The cut to eight characters shows at the extremes: -5 would be -00:00:05 and loses its last
// digit, while ten days and 3723 seconds, 10.01:02:03, loses its seconds.
INSTANTIATE_TEST_SUITE_P(Spans, SpinWheelCountdownTest,
                         ::testing::Values(CountdownCase{"FullWait", 1800, "00:30:00"},
                                           CountdownCase{"JustStarted", 1799, "00:29:59"},
                                           CountdownCase{"LastSecond", 1, "00:00:01"},
                                           CountdownCase{"Over", 0, "00:00:00"},
                                           CountdownCase{"JustPassed", -5, "-00:00:0"},
                                           CountdownCase{"ADayAndAHalfHour", 86400 + 1800, "1.00:30:"},
                                           CountdownCase{"TenDays", 10 * 86400 + 3723, "10.01:02"}),
                         [](const auto& param) { return std::string(param.param.name); });

// An ad outcome in a named scene: earned says whether the ad was watched to its reward, granted
// whether a spin must follow.
struct RoutingCase {
    const char* name;
    const char* scene;
    bool earned;
    bool granted;
};
void PrintTo(const RoutingCase& c, std::ostream* out) {
    *out << c.name;
}

class SpinWheelRoutingTest : public SpinWheelTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(SpinWheelRoutingTest, OnlyARewardEarnedInTheMainMenuGrantsASpin) {
    const RoutingCase& c = GetParam();
    // Every case builds a working wheel, even under the level selection's name, so a refused spin
    // there comes from the scene's name and not from a missing wheel.
    engine.scenes().RegisterScene(c.scene, BuildWheel);
    prefs().SetInt("availableSpin", 0);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(c.scene));
    engine.Frame();
    RouteRewardedAdOutcome(c.earned);
    EXPECT_EQ(prefs().GetInt("availableSpin"), c.granted ? 1 : 0);
    // The wait starts only together with a granted spin, so a skipped ad must not cost the player
    // thirty minutes.
    EXPECT_EQ(prefs().HasKey("spinAdWaitTime"), c.granted);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SpinWheelRoutingTest,
                         ::testing::Values(RoutingCase{"EarnedInTheMainMenu", "1_MainMenu", true, true},
                                           RoutingCase{"SkippedInTheMainMenu", "1_MainMenu", false, false},
                                           RoutingCase{"EarnedElsewhere", "3_LevelSelection", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ff

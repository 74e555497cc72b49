/*
 * Checks on which days the daily reward panel opens, which step it offers, and what a claim pays
 * and stores. The device clock and locale are replaced by overrides, so a test moves to another
 * day by setting a new date. Each Open reloads the scene like a new start of the game, while cash,
 * step and claim day carry over in the engine's preferences. Stored values and overrides must be
 * in place before Open, since the decision is read right after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "menus/DailyReward.h"
#include "platform/anim/Animator.h"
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

constexpr const char* kScene = "daily";
// Differs from kEnabled in every channel but alpha, so a lit tile cannot be mistaken for a plain
// one.
const Color kAuthored{0.2f, 0.2f, 0.2f, 1};
const Color kEnabled{1, 0.6f, 0.1f, 1};

// A panel of six tiles authored as the game's is: panel hidden, tiles plain, check marks off.
void BuildPanel(Scene& scene) {
    SceneObject& root = scene.CreateObject("Daily");
    auto& daily = root.AddComponent<DailyReward>();
    SceneObject& panel = root.CreateChild("Panel");
    // Authored hidden, so an open panel in a test means that DailyReward opened it.
    panel.SetActive(false);
    // Starts disabled because the timing test reads its enabled flag as the sign that closing has
    // begun.
    panel.AddComponent<Animator>().SetEnabled(false);
    daily.dailyRewardPanel = panel;
    daily.coinTxt = panel.CreateChild("Coins").AddComponent<Text>();
    SceneObject& claim = panel.CreateChild("Claim");
    daily.clamBtn = claim.AddComponent<Button>();
    // Has to stay the first child of the claim button: a test finds it through children().front().
    claim.CreateChild("Glow");
    claim.AddComponent<Animator>();
    for (int i = 0; i < 6; ++i) {
        SceneObject& tile = panel.CreateChild("Day" + std::to_string(i + 1));
        Image& image = tile.AddComponent<Image>();
        image.color = kAuthored;
        SceneObject& check = tile.CreateChild("Check");
        check.SetActive(false);
        check.AddComponent<Animator>().SetEnabled(false);
        // Rewards rise with the tile, from 100 on the first to 600 on the sixth.
        daily.dailyRewardData.push_back({image, kEnabled, 100 * (i + 1), check});
    }
}

DateTime Today() {
    // The date carries a time of day, so comparisons with a stored claim day go through Date(),
    // which drops it.
    return *DateTime::Make(2026, 7, 4, 9, 30, 0);
}

class DailyRewardTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs; what matters is that the overrides
    // are set before Open loads the scene.
    DailyRewardTest() {
        DeviceClock::SetOverride(Today());
        Locale::SetDeviceOverride(Locale::EnglishUnitedStates());
    }
    // The overrides are static state, so leaving them set would carry this date and locale into
    // later tests of the same process.
    ~DailyRewardTest() override {
        DeviceClock::ClearOverride();
        Locale::ClearDeviceOverride();
    }
    void Open() {
        // Tests open the panel repeatedly on one engine, and the builder is registered only the
        // first time.
        if (!engine.scenes().SceneExists("daily"))
            engine.scenes().RegisterScene("daily", BuildPanel);
        ASSERT_TRUE(engine.scenes().LoadSceneNow(kScene));
        engine.Frame();
        daily = engine.scenes().FindObject("/Daily")->GetComponent<DailyReward>();
    }
    // Writes the claim day `daysAgo` before today, as the device locale writes it.
    void ClaimedDaysAgo(int daysAgo) {
        // The count is negated, so 1 gives 3 July and -1 gives 5 July, a claim lying in the
        // future.
        prefs().SetString("dailyReward", Locale::Device().Format(Today().Date().AddDays(-daysAgo)));
    }
    bool PanelOpen() const { return daily->dailyRewardPanel->activeSelf(); }
    const DailyRewardData& Tile(int i) const { return daily->dailyRewardData[static_cast<size_t>(i)]; }
    PreferenceStore& prefs() { return engine.prefs(); }

    Engine engine;
    DailyReward* daily = nullptr;
};

TEST_F(DailyRewardTest, AFreshInstallOffersTheFirstDayAndTheClaimPaysIt) {
    Open();
    // A first start stores yesterday as the claim day, which makes the first reward due today.
    EXPECT_EQ(Locale::Device().Parse(prefs().GetString("dailyReward")), Today().Date().AddDays(-1));
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(daily->index(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Tile(i).checkMark->activeSelf()) << i;
    daily->ClaimBtn();
    EXPECT_EQ(prefs().GetInt("cash"), 100);
    EXPECT_EQ(prefs().GetInt("dailyRewardIndex"), 1);
    EXPECT_EQ(Locale::Device().Parse(prefs().GetString("dailyReward")), Today().Date());
    EXPECT_TRUE(Tile(0).checkMark->activeSelf());
    EXPECT_TRUE(Tile(0).checkMark->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(daily->clamBtn->interactable);
    EXPECT_FALSE(daily->clamBtn->object().children().front()->activeSelf());
    EXPECT_FALSE(daily->clamBtn->GetComponent<Animator>()->enabled());
}

// One stored state and what the panel must make of it. offeredStep and litTiles are not looked at
// when opens is false, so the closed case leaves them 0.
struct DueCase {
    const char* name;
    std::optional<int> daysAgo;  // nullopt: the stored text is not a date at all
    int storedStep;
    bool opens;
    int offeredStep;
    int litTiles;  // a continued run lights the days climbed and the one due; a new run none
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// DueCase; failures then show the case name.
void PrintTo(const DueCase& c, std::ostream* out) {
    *out << c.name;
}

// DailyRewardTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DailyRewardDueTest : public DailyRewardTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DailyRewardDueTest, OpensOnTheRightStep) {
    const DueCase& c = GetParam();
    if (c.daysAgo)
        ClaimedDaysAgo(*c.daysAgo);
    else
        prefs().SetString("dailyReward", "Samstag, 4. Juli");
    prefs().SetInt("dailyRewardIndex", c.storedStep);
    Open();
    EXPECT_EQ(PanelOpen(), c.opens);
    if (!c.opens)
        return;
    EXPECT_EQ(daily->index(), c.offeredStep);
    // Days already climbed show ticked and lit; the due tile is lit; later tiles stay as authored.
    for (int i = 0; i < 6; ++i) {
        // For an offered step of 3, tiles 0 to 2 are ticked while tiles 0 to 3 are lit, as
        // litTiles is 4.
        EXPECT_EQ(Tile(i).checkMark->activeSelf(), i < c.offeredStep) << i;
        EXPECT_EQ(Tile(i).image->color == kEnabled, i < c.litTiles) << i;
    }
    // Opening alone must not rewrite the step, even where a stored 4 is offered as 0; the claim
    // below does that.
    EXPECT_EQ(prefs().GetInt("dailyRewardIndex"), c.storedStep);
    daily->ClaimBtn();
    EXPECT_EQ(prefs().GetInt("cash"), 100 * (c.offeredStep + 1));
    // The step wraps after the sixth tile: claiming step 5 pays 600 and stores 0.
    EXPECT_EQ(prefs().GetInt("dailyRewardIndex"), (c.offeredStep + 1) % 6);
    EXPECT_EQ(Locale::Device().Parse(prefs().GetString("dailyReward")), Today().Date());
}

// A run goes on only after a claim exactly one day ago. Step 9 lies outside the six tiles and
// falls back to 0, but its date is still yesterday's, so the due tile is lit, unlike in the other
// restarts.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyRewardDueTest,
    ::testing::Values(DueCase{"ClaimedYesterdayContinuesTheRun", 1, 3, true, 3, 4},
                      DueCase{"ClaimedYesterdayOnTheLastStep", 1, 5, true, 5, 6},
                      DueCase{"ClaimedTodayStaysClosed", 0, 2, false, 0, 0},
                      DueCase{"AMissedDayStartsAgain", 3, 4, true, 0, 0},
                      DueCase{"AClockSetBackStartsAgain", -1, 4, true, 0, 0},
                      DueCase{"AnUnreadableDateStartsAgain", std::nullopt, 4, true, 0, 0},
                      DueCase{"AnEditedStepOutsideTheLadderStartsAgain", 1, 9, true, 0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DailyRewardTest, TheLadderPaysOneToSixHundredOnConsecutiveDaysAndStartsAgain) {
    // The seventh day is back at 100, which brings the running total to 2200.
    const int expected[] = {100, 200, 300, 400, 500, 600, 100};
    int cash = 0;
    for (int day = 0; day < 7; ++day) {
        DeviceClock::SetOverride(Today().AddDays(day));
        Open();
        ASSERT_TRUE(PanelOpen()) << day;
        daily->ClaimBtn();
        cash += expected[day];
        EXPECT_EQ(prefs().GetInt("cash"), cash) << day;
        // The claim has just stored this day, so another start on it finds nothing due.
        Open();
        EXPECT_FALSE(PanelOpen()) << "a second start on day " << day;
    }
}

TEST_F(DailyRewardTest, AClaimDayReadsBackUnderADayFirstLocaleAndAfterTheLocaleChanged) {
    // Under a day-first locale 4 July, read month first, would turn into 7 April.
    Locale::SetDeviceOverride(*Locale::FromName("de-DE"));
    Open();
    daily->ClaimBtn();
    EXPECT_EQ(Locale::FromName("de-DE")->Parse(prefs().GetString("dailyReward")), Today().Date());
    DeviceClock::SetOverride(Today().AddDays(1));
    Open();
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(daily->index(), 1);
    // A date kept in the invariant form (an older build, a hand edit) still reads on any device.
    prefs().SetString("dailyReward", Locale::FormatInvariant(Today().Date()));
    // The clock stands at 5 July and the stored day is 4 July, so the run continues at step 1
    // again.
    Open();
    EXPECT_EQ(daily->index(), 1);
}

TEST_F(DailyRewardTest, TheClaimSaturatesTheBalance) {
    // The first reward of 100 would pass the largest int by 50, so the balance must stay at the
    // maximum.
    prefs().SetInt("cash", std::numeric_limits<int>::max() - 50);
    Open();
    daily->ClaimBtn();
    EXPECT_EQ(prefs().GetInt("cash"), std::numeric_limits<int>::max());
}

TEST_F(DailyRewardTest, ClosingWithoutClaimingKeepsTheRewardDueForTheNextStart) {
    Open();
    const std::string stored = prefs().GetString("dailyReward");
    // Closing may write neither cash, step nor claim day; the unchanged date is what keeps the
    // reward due at the next start.
    daily->CloseBtn();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(prefs().GetInt("cash"), 0);
    EXPECT_FALSE(prefs().HasKey("dailyRewardIndex"));
    EXPECT_EQ(prefs().GetString("dailyReward"), stored);
    Open();
    EXPECT_TRUE(PanelOpen());
}

TEST_F(DailyRewardTest, ThePanelStartsClosingThreeSecondsAfterTheClaim) {
    Open();
    daily->ClaimBtn();
    Animator* closing = daily->dailyRewardPanel->GetComponent<Animator>();
    // Three seconds are 180 frames: the animator must still be off after 178 and be on after 182,
    // which leaves two frames of tolerance on either side.
    for (int frame = 0; frame < 178; ++frame) engine.Frame();
    EXPECT_FALSE(closing->enabled());
    for (int frame = 0; frame < 4; ++frame) engine.Frame();
    EXPECT_TRUE(closing->enabled());
}

}  // namespace
}  // namespace ff

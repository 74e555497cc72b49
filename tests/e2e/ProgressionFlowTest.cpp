// The shop, the daily reward and the spin wheel as authored in the game's content, played through
// the automation driver from a fresh store: what these catch is the wiring of the screens'
// buttons, clips and fly-in to the progression code.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "app/autoplay/ButtonFinder.h"
#include "level/GameManager.h"
#include "menus/CharacterSelection.h"
#include "menus/SpinWheel.h"
#include "menus/WheelFace.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Locale.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

const std::string kShop = "/Shop:CharacterSelection";
const std::string kDaily = "/Canvas/DailyReward";
const std::string kSpin = "/Canvas/SpinPanel";

struct GameEngine {
    GameEngine() { AddEngineSystems(engine); }
    Engine engine;
};

class ProgressionFlowTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    // A fixed locale and clock make the date texts and the day's claim the same on any machine.
    // The later tests count from this moment, five past six in the evening of 4 July.
    ProgressionFlowTest() : DriverCalls(driver) {
        Ok("locale en-US");
        Ok("clock set 2026-07-04T18:05:09");
    }
    // Both overrides are static and would reach into whichever test runs next.
    ~ProgressionFlowTest() override {
        DeviceClock::ClearOverride();
        Locale::ClearDeviceOverride();
    }
    std::string ActiveScene() const {
        const Scene* scene = engine.scenes().active();
        return scene ? scene->name() : "";
    }

    // The engine must exist before the reference and the driver that are built on it, so these
    // three keep their order.
    GameEngine game;
    Engine& engine = game.engine;
    Driver driver{engine};
};

TEST_F(ProgressionFlowTest, TheShopGivesTheFirstFighterSellsTheNextAtItsPriceAndStoresTheChoice) {
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/FightersButton");
    Ok("step");
    Ok("step");
    ASSERT_EQ(ActiveScene(), "2_CharacterSelection");
    // Opening the shop is enough to unlock the first fighter; nothing has been bought yet.
    EXPECT_EQ(StoredInt("unlock0"), 1);
    EXPECT_EQ(Get(kShop, "characterIndex"), 0);
    Ok("call " + kShop + " NextBtn");
    // The price is read from the loaded scene, so the test follows the authored value. The at call
    // throws if there is no second fighter.
    const int price =
        engine.scenes().FindObject("/Shop")->GetComponent<CharacterSelection>()->characterData.at(1).price;
    EXPECT_GT(price, 0);
    // One coin short is the closest case that must be refused, and a refusal has to leave both the
    // cash and the lock as they were. The exact price then has to suffice and leave zero.
    Ok("prefs set cash int " + std::to_string(price - 1));
    Ok("call " + kShop + " Buy");
    EXPECT_EQ(StoredInt("cash"), price - 1);
    EXPECT_EQ(StoredInt("unlock1"), 0);
    Ok("prefs set cash int " + std::to_string(price));
    Ok("call " + kShop + " Buy");
    EXPECT_EQ(StoredInt("cash"), 0);
    EXPECT_EQ(StoredInt("unlock1"), 1);
    Ok("call " + kShop + " SelectBtn");
    EXPECT_EQ(StoredInt("selectedCharacter"), 1);
}

TEST_F(ProgressionFlowTest, TheFighterSelectedInTheShopIsTheOneTheNextLevelSpawns) {
    // The unlock is stored directly, so this test depends on selecting and spawning but not on
    // buying.
    Ok("prefs set unlock1 int 1");
    Ok("scene 2_CharacterSelection");
    Ok("step");
    Ok("call " + kShop + " NextBtn");
    Ok("click /Canvas/Card/SelectButton");
    Ok("click /Canvas/FightButton");
    Ok("step");
    EXPECT_EQ(ActiveScene(), "3_LevelSelection");
    Ok("prefs set level int 1");
    Ok("scene 5_Levels");
    Ok("step");
    ASSERT_NE(GameManager::Instance, nullptr);
    ASSERT_TRUE(GameManager::Instance->player);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // name begins with Bruno and allows any suffix.
    EXPECT_EQ(GameManager::Instance->player->name().rfind("Bruno", 0), 0u)
        << GameManager::Instance->player->name();
}

TEST_F(ProgressionFlowTest, TheDailyRewardOpensByItselfPaysAndClosesAfterTheCoinsLand) {
    Ok("scene 1_MainMenu");
    ASSERT_TRUE(Active(kDaily + "/Panel"));
    Ok("click " + kDaily + "/Panel/Window/ClaimButton");
    EXPECT_EQ(StoredInt("cash"), 100);
    EXPECT_TRUE(Active("/Canvas/CoinFlyIn"));
    // The two waits split the closing sequence: after 2.2 seconds both labels must have reached
    // the total, and after 3.8 the panel must be gone.
    Ok("wait 2.2");
    EXPECT_EQ(Get(kDaily + "/Panel/CoinBadge/Amount:Text", "text"), "100") << "the panel's label rolled up";
    EXPECT_EQ(Get("/Canvas/CoinBadge/Amount:Text", "text"), "100");
    Ok("wait 1.6");
    EXPECT_FALSE(Active(kDaily + "/Panel"));
    Ok("scene 1_MainMenu");
    EXPECT_FALSE(Active(kDaily + "/Panel")) << "a second start on the same day";
    // Only about fourteen hours have passed since the first claim, so the reward has to go by the
    // calendar day and not by a full 24 hours.
    Ok("clock set 2026-07-05T08:00:00");
    Ok("scene 1_MainMenu");
    EXPECT_TRUE(Active(kDaily + "/Panel"));
    Ok("click " + kDaily + "/Panel/Window/ClaimButton");
    // The second day pays 200 on top of the first day's 100.
    EXPECT_EQ(StoredInt("cash"), 300);
}

TEST_F(ProgressionFlowTest, TheClaimDayReadsBackUnderEitherLocale) {
    for (const char* locale : {"en-US", "de-DE"}) {
        SCOPED_TRACE(locale);
        Ok(std::string("locale ") + locale);
        Ok("clock set 2026-07-04T18:05:09");
        // Deleting both keys and setting the clock back gives the second locale an unclaimed first
        // day, instead of the state the first one left.
        Ok("prefs delete dailyReward");
        Ok("prefs delete dailyRewardIndex");
        Ok("scene 1_MainMenu");
        Ok("click " + kDaily + "/Panel/Window/ClaimButton");
        const std::string stored = Value("prefs get dailyReward").get<std::string>();
        // The claim day is stored in the locale's own date format, without a time. The reload that
        // follows must read the same text back as today, and the next day as a day already past.
        EXPECT_EQ(stored, Locale::FromName(locale)->Format(*DateTime::Make(2026, 7, 4)));
        Ok("scene 1_MainMenu");
        EXPECT_FALSE(Active(kDaily + "/Panel"));
        Ok("clock set 2026-07-05T07:00:00");
        Ok("scene 1_MainMenu");
        EXPECT_TRUE(Active(kDaily + "/Panel"));
        EXPECT_TRUE(Active(kDaily + "/Panel/Window/Tiles/Day1/CheckMark")) << "day 1 was claimed";
    }
}

TEST_F(ProgressionFlowTest, APlayerPlayingItselfClaimsTheDaysRewardBeforePressingPlay) {
    Ok("scene 1_MainMenu");
    Ok("wait 1");
    const ButtonFinder finder;
    auto next = finder.Find();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->purpose, ButtonView::Purpose::ClaimDailyReward);
    Ok("click " + kDaily + "/Panel/Window/ClaimButton");
    // Four seconds outlast the 3.8 the panel needs to close after a claim; until it has gone, Play
    // is still covered.
    Ok("wait 4");
    next = finder.Find();
    ASSERT_TRUE(next) << "the main menu is uncovered once the panel has closed";
    EXPECT_EQ(next->purpose, ButtonView::Purpose::Play);
}

TEST_F(ProgressionFlowTest, TheWheelStopsOnTheDrawnSegmentAndTheCollectPaysIt) {
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/SpinButton");
    Ok("step");
    ASSERT_TRUE(Active(kSpin));
    EXPECT_TRUE(Active(kSpin + "/Side/SpinButton")) << "the free spin is offered";
    EXPECT_FALSE(Active(kSpin + "/Side/AdButton"));
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        // Each pass uses up its spin, so the next one is granted by hand and the button enabled
        // again.
        Ok("prefs set availableSpin int 1");
        Ok("set " + kSpin + "/Side/SpinButton:Button interactable true");
        // Cash is read before each spin because the prizes add up over the three passes.
        const int cash = StoredInt("cash");
        Ok("click " + kSpin + "/Side/SpinButton");
        EXPECT_FALSE(Get(kSpin + "/Side/CloseButton:Button", "interactable").get<bool>());
        Ok("wait 6");
        ASSERT_TRUE(Active(kSpin + "/Stage/ClaimPanel"));
        // The prize is checked from three sides: the amount the wheel drew, the segment its face
        // really stopped on, and the text in the claim panel. A wheel that paid correctly but
        // stopped elsewhere would fail.
        const int prize = SpinWheel::Instance->totalReward();
        const int under = engine.scenes()
                              .FindObject(kSpin + "/Stage/Wheel/Face")
                              ->GetComponent<WheelFace>()
                              ->SegmentAtPointer();
        EXPECT_EQ(SpinWheel::PrizeOf(under), prize);
        EXPECT_EQ(Get(kSpin + "/Stage/ClaimPanel/Window/Prize:Text", "text"), std::to_string(prize));
        Ok("click " + kSpin + "/Stage/ClaimPanel/Window/CollectButton");
        EXPECT_EQ(StoredInt("cash"), cash + prize);
        Ok("wait 1");
        EXPECT_FALSE(Active(kSpin + "/Stage/ClaimPanel"));
        EXPECT_TRUE(Get(kSpin + "/Side/CloseButton:Button", "interactable").get<bool>());
    }
    EXPECT_TRUE(Active(kSpin + "/Side/AdButton"));
}

TEST_F(ProgressionFlowTest, AnAdGrantedSpinsWaitIsStoredInTheFixedFormAndSurvivesARestart) {
    Ok("locale de-DE");
    Ok("prefs set availableSpin int 0");
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/SpinButton");
    Ok("step");
    Ok("call " + kSpin + ":SpinWheel SpinAdReward");
    // Thirty minutes after 18:05:09. The month comes first even under the German locale, so this
    // wait does not follow the locale as the daily claim does.
    EXPECT_EQ(Value("prefs get spinAdWaitTime"), "07/04/2026 18:35:09");
    EXPECT_EQ(StoredInt("availableSpin"), 1);
    // Marks the granted spin as used; loading the menu again then plays the part of a restart,
    // with the stored preferences carried over.
    Ok("prefs set availableSpin int 0");
    Ok("scene 1_MainMenu");
    Ok("click /Canvas/SpinButton");
    Ok("wait 2");
    EXPECT_FALSE(Get(kSpin + "/Side/AdButton:Button", "interactable").get<bool>());
    EXPECT_FALSE(Active(kSpin + "/Side/SpinButton")) << "a used spin is not offered again after a restart";
    // About two seconds of the half hour have gone by, so the countdown has resumed from the
    // stored time and not begun again.
    EXPECT_EQ(Get(kSpin + "/Side/AdButton/Time:Text", "text"), "00:29:58");
}

}  // namespace
}  // namespace ff

/*
 * Runs a four-fighter shop inside a real engine and checks ownership, buying, paging, selecting
 * and the stat bars. A test seeds preferences, calls Open to load the scene and run one frame,
 * then calls the shop's button handlers directly and reads the widgets and preferences back.
 * Preferences belong to the fixture's engine and outlive a reload within one test, while the
 * shop's own state starts over. The seeding therefore has to come before Open.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "menus/CharacterSelection.h"
#include "menus/PriceShake.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// A shop of four fighters, authored as the game's shop is: previous locked, next open.
void BuildShop(Scene& scene) {
    SceneObject& root = scene.CreateObject("Shop");
    auto& shop = root.AddComponent<CharacterSelection>();
    auto button = [&](const char* name) -> Button& { return root.CreateChild(name).AddComponent<Button>(); };
    auto text = [&](const char* name) -> Text& { return root.CreateChild(name).AddComponent<Text>(); };
    auto bar = [&](const char* name) -> Image& {
        // Bars start empty, so the first opening gives them a distance to glide.
        Image& image = root.CreateChild(name).AddComponent<Image>();
        image.fillAmount = 0;
        return image;
    };
    shop.coinTxt = text("Coins");
    shop.priceTxt = text("Price");
    shop.nameTxt = text("Name");
    shop.nextBtn = button("Next");
    shop.previousBtn = button("Previous");
    shop.previousBtn->interactable = false;
    shop.selectBtn = button("Select");
    shop.selectTxt = text("SelectLabel");
    shop.punchFill = bar("Punch");
    shop.powerFill = bar("Power");
    shop.healthFill = bar("Health");
    shop.staminaFill = bar("Stamina");
    shop.buyBtn = root.CreateChild("Buy");
    SceneObject& priceBg = root.CreateChild("PriceBg");
    // A rest place away from the origin lets the shake test tell a true return from a reset to
    // zero.
    priceBg.AddComponent<RectTransform>().anchoredPosition = Vec2(10, 20);
    shop.priceShake = priceBg.AddComponent<PriceShake>();
    shop.priceBg = priceBg;
    shop.lockImg = root.CreateChild("Lock");
    // After name and price come punch, power, health and stamina in percent: BRUNO's 20, 90, 85,
    // 40 end up as fills of 0.2, 0.9, 0.85 and 0.4.
    shop.characterData = {{"RICO", 0, 80, 50, 60, 70},
                          {"BRUNO", 500, 20, 90, 85, 40},
                          {"KAI", 1000, 60, 60, 60, 60},
                          {"ROXY", 2000, 90, 70, 65, 80}};
    // Built in the order of characterData, so a fighter and its object share one index.
    for (const auto& fighter : shop.characterData)
        shop.charactersObj.emplace_back(root.CreateChild(fighter.Name));
}

class CharacterSelectionTest : public ::testing::Test {
protected:
    void Open() {
        engine.scenes().RegisterScene("2_CharacterSelection", BuildShop);
        // ASSERT macros return from the enclosing function, so Open must return void and hands its
        // result over through the shop field. A failed load ends Open, not the test that called
        // it.
        ASSERT_TRUE(engine.scenes().LoadSceneNow("2_CharacterSelection"));
        engine.Frame();
        // Looked up anew on each Open, because a reload builds another shop and the earlier
        // pointer must not be used afterwards.
        shop = engine.scenes().FindObject("/Shop")->GetComponent<CharacterSelection>();
    }
    // Owned as the screen shows it; the three pieces of the locked look must agree.
    bool ShownAsOwned() {
        // The select button is the reference and the other pieces must show its opposite. EXPECT
        // only records a mismatch, so all three are checked and the caller still gets an answer.
        const bool owned = shop->selectBtn->interactable;
        EXPECT_EQ(shop->buyBtn->activeSelf(), !owned);
        EXPECT_EQ(shop->priceBg->activeSelf(), !owned);
        EXPECT_EQ(shop->lockImg->activeSelf(), !owned);
        return owned;
    }
    PreferenceStore& prefs() { return engine.prefs(); }

    Engine engine;
    CharacterSelection* shop = nullptr;
};

TEST_F(CharacterSelectionTest, FirstOpeningGivesTheFirstFighterAndLocksTheRest) {
    Open();
    // No test code wrote this key: opening the shop grants the first fighter.
    EXPECT_EQ(prefs().GetInt("unlock0"), 1);
    EXPECT_TRUE(ShownAsOwned());
    EXPECT_EQ(shop->nameTxt->text, "RICO");
    EXPECT_EQ(shop->coinTxt->text, "0");
    // Starts at 1 because the opening already shows fighter 0; each NextBtn call moves to fighter
    // i before the checks.
    for (int i = 1; i < 4; ++i) {
        shop->NextBtn();
        EXPECT_FALSE(ShownAsOwned()) << i;
        EXPECT_EQ(shop->priceTxt->text, std::to_string(shop->characterData[static_cast<size_t>(i)].price));
    }
}

TEST_F(CharacterSelectionTest, AnUnlockKeyHoldingAnythingButOneIsNotOwned) {
    prefs().SetInt("unlock0", 1);
    // A check for any non-zero value would take this 2 as owned. The 1 in unlock2 is the
    // counterpart that must pass.
    prefs().SetInt("unlock1", 2);
    prefs().SetInt("unlock2", 1);
    Open();
    shop->NextBtn();
    EXPECT_FALSE(ShownAsOwned());
    shop->NextBtn();
    EXPECT_TRUE(ShownAsOwned());
}

TEST_F(CharacterSelectionTest, BuyingNeedsTheWholePriceAndSpendsExactlyIt) {
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    };
    // BRUNO costs 500: exactly 500 leaves 0, 499 is one short and stays untouched, and 7000 leaves
    // 6500.
    for (const Case& c : {Case{500, true, 0}, Case{499, false, 499}, Case{7000, true, 6500}}) {
        SCOPED_TRACE(c.cash);
        // All rounds share one preference store, so the fighter bought in the first round has to
        // be locked again for the next.
        prefs().DeleteKey("unlock1");
        prefs().SetInt("cash", c.cash);
        Open();
        shop->NextBtn();
        shop->Buy();
        EXPECT_EQ(prefs().GetInt("cash"), c.cashAfter);
        // A refused purchase must not write the key at all, not even as 0.
        EXPECT_EQ(prefs().HasKey("unlock1"), c.bought);
        EXPECT_EQ(ShownAsOwned(), c.bought);
        EXPECT_EQ(shop->coinTxt->text, std::to_string(c.cashAfter));
        // The price shakes as the answer to a refusal, and must stay still after a purchase.
        EXPECT_EQ(shop->priceShake->shaking(), !c.bought);
    }
}

TEST_F(CharacterSelectionTest, AnOwnedFighterIsNeverChargedAgain) {
    // Enough for two payments of 500, so a second charge would show as 200 instead of 700.
    prefs().SetInt("cash", 1200);
    Open();
    shop->NextBtn();
    shop->Buy();
    shop->Buy();  // a second press before the buy button hides
    EXPECT_EQ(prefs().GetInt("cash"), 700);
}

TEST_F(CharacterSelectionTest, AShakenPriceComesBackToItsPlace) {
    Open();
    shop->NextBtn();
    RectTransform* tag = shop->priceBg->GetComponent<RectTransform>();
    // No cash was stored, so this purchase is refused and starts the shake.
    shop->Buy();
    engine.Frame();
    shop->Buy();  // a second press during the shake must not take the shaken spot as its rest
    // Latched over the frames: a shake that never moved the tag would also pass the final position
    // check.
    bool moved = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame();
        moved = moved || tag->anchoredPosition != Vec2(10, 20);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shop->priceShake->shaking());
    EXPECT_EQ(tag->anchoredPosition, Vec2(10, 20));
}

TEST_F(CharacterSelectionTest, PagingLocksTheArrowAtEachEnd) {
    Open();
    // Two steps reach index 2 of 0 to 3, where the next arrow must still work; only the third step
    // locks it.
    shop->NextBtn();
    shop->NextBtn();
    EXPECT_TRUE(shop->nextBtn->interactable);
    shop->NextBtn();
    EXPECT_EQ(shop->characterIndex, 3);
    EXPECT_FALSE(shop->nextBtn->interactable);
    EXPECT_TRUE(shop->previousBtn->interactable);
    shop->PreviousBtn();
    EXPECT_TRUE(shop->nextBtn->interactable);
    shop->PreviousBtn();
    shop->PreviousBtn();
    EXPECT_EQ(shop->characterIndex, 0);
    EXPECT_FALSE(shop->previousBtn->interactable);
    EXPECT_EQ(shop->nameTxt->text, "RICO");
}

TEST_F(CharacterSelectionTest, SelectingStoresTheIndexAndAReopenedShopStartsAtTheFirst) {
    prefs().SetInt("unlock2", 1);
    Open();
    shop->NextBtn();
    shop->NextBtn();
    shop->SelectBtn();
    EXPECT_EQ(prefs().GetInt("selectedCharacter"), 2);
    // The reload puts the page back to the first fighter but must leave the stored selection at 2.
    Open();
    EXPECT_EQ(shop->characterIndex, 0);
    EXPECT_EQ(shop->nameTxt->text, "RICO");
    EXPECT_EQ(prefs().GetInt("selectedCharacter"), 2);
}

TEST_F(CharacterSelectionTest, TheSelectButtonSaysWhichFighterIsTheSelectedOne) {
    prefs().SetInt("unlock1", 1);
    Open();
    // selectedCharacter has not been written yet, so a missing key has to count as fighter 0.
    EXPECT_EQ(shop->selectTxt->text, "SELECTED") << "the first fighter is the one fought with at first";
    shop->NextBtn();
    EXPECT_EQ(shop->selectTxt->text, "SELECT") << "owned, not selected";
    shop->SelectBtn();
    EXPECT_EQ(shop->selectTxt->text, "SELECTED") << "a press answers at once";
    shop->PreviousBtn();
    EXPECT_EQ(shop->selectTxt->text, "SELECT");
    shop->NextBtn();
    shop->NextBtn();
    EXPECT_EQ(shop->selectTxt->text, "SELECT") << "a locked fighter is never the selected one";
}

TEST_F(CharacterSelectionTest, StatBarsGlideAtHalfABarPerSecond) {
    Open();
    // 120 frames are two seconds, more than the 1.6 seconds the longest bar needs to fill from 0
    // to 0.8.
    for (int frame = 0; frame < 120; ++frame) engine.Frame();
    EXPECT_FLOAT_EQ(shop->punchFill->fillAmount, 0.8f);
    shop->NextBtn();  // punch 80 to 20: 0.6 of a bar, 1.2 seconds
    // 36 frames are 0.6 seconds, so the bar drops by 0.3, from 0.8 to 0.5.
    for (int frame = 0; frame < 36; ++frame) engine.Frame();
    EXPECT_NEAR(shop->punchFill->fillAmount, 0.5f, 0.01f);
    // 1.2 seconds, and one frame more for the steps' rounding.
    for (int frame = 0; frame < 37; ++frame) engine.Frame();
    EXPECT_FLOAT_EQ(shop->punchFill->fillAmount, 0.2f);
    // These bars have less way to go than punch, 0.4 at most, so they arrive earlier and must hold
    // their target without overshooting.
    EXPECT_FLOAT_EQ(shop->powerFill->fillAmount, 0.9f);
    EXPECT_FLOAT_EQ(shop->healthFill->fillAmount, 0.85f);
    EXPECT_FLOAT_EQ(shop->staminaFill->fillAmount, 0.4f);
}

TEST_F(CharacterSelectionTest, AnAuthoredNegativePriceCreditsWithoutOverflowing) {
    // Crediting 100 here would pass the largest int by 90, so the balance must stop at the maximum
    // instead of wrapping.
    prefs().SetInt("cash", std::numeric_limits<int>::max() - 10);
    Open();
    shop->characterData[1].price = -100;
    shop->NextBtn();
    shop->Buy();
    EXPECT_EQ(prefs().GetInt("cash"), std::numeric_limits<int>::max());
    EXPECT_TRUE(ShownAsOwned());
}

}  // namespace
}  // namespace ff

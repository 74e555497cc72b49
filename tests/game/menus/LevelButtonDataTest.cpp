/*
 * Checks the shipped level tile: a refused press shakes it and brings it back to its place,
 * unlocking lets it open, and its star text follows the number won. The fixture spawns the tile
 * from its template inside a loaded scene and keeps pointers to its components, and tests then
 * press it and run frames. The star cases call a static function and need no engine.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "menus/LevelButtonData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace ff {
namespace {

// The shipped level tile, locked as authored, at a place on its strip.
class LevelButtonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures nothing: it reaches the engine through Engine::Current() and can
        // name kRest because that is a static constant.
        engine.scenes().RegisterScene("Tiles", [](Scene& scene) {
            const auto tile = Engine::Current().content().LoadTemplate("templates/ui/menu_level_button.json");
            SceneObject* level = Spawn(*tile, Vec3(0), Quat(1, 0, 0, 0), &scene.CreateObject("Strip"));
            level->SetName("Level");
            level->GetComponent<RectTransform>()->anchoredPosition = kRest;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Tiles"));
        engine.Frame();
        SceneObject* level = engine.scenes().FindObject("/Strip/Level");
        // Stops the setup here if the tile was not found, before the lines below would dereference
        // null.
        ASSERT_NE(level, nullptr);
        data = level->GetComponent<LevelButtonData>();
        button = level->GetComponent<Button>();
        rect = level->GetComponent<RectTransform>();
    }
    static constexpr Vec2 kRest{560, 0};
    Engine engine;
    LevelButtonData* data = nullptr;
    Button* button = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(LevelButtonDataTest, APressOnALockedTileShakesItAndPutsItBackWhereItWas) {
    EXPECT_FALSE(button->Press()) << "a locked tile opens nothing";
    EXPECT_TRUE(data->shaking());
    float widest = 0;
    // The limit of 60 frames turns a shake that never ends into a failed check instead of a hang.
    for (int i = 0; i < 60 && data->shaking(); ++i) {
        engine.Frame();
        // Keeps the largest sideways distance seen, since the final position alone would not show
        // that the tile moved.
        widest = std::max(widest, std::abs(rect->anchoredPosition.x - kRest.x));
        EXPECT_EQ(rect->anchoredPosition.y, kRest.y);
    }
    EXPECT_FALSE(data->shaking()) << "the shake ends within a second";
    EXPECT_GT(widest, 5.0f) << "the shake is seen";
    EXPECT_EQ(rect->anchoredPosition, kRest);
}

TEST_F(LevelButtonDataTest, PressesDuringAShakeNeverWalkTheTileAway) {
    // Presses come four frames apart, so one can land while the tile is off its place. Taking that
    // spot as the new rest would shift the tile a little each time, and the exact comparison at
    // the end would show it.
    for (int press = 0; press < 5; ++press) {
        static_cast<void>(button->Press());  // refused: the tile is locked
        for (int i = 0; i < 4; ++i) engine.Frame();
    }
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(rect->anchoredPosition, kRest);
}

TEST_F(LevelButtonDataTest, AnUnlockedTileOpensWithoutAShake) {
    // Without this the tile stays locked as authored and the press would be refused.
    data->Unlock();
    EXPECT_TRUE(button->Press());
    EXPECT_FALSE(data->shaking());
}

struct StarsCase {
    int stars;
    const char* text;
};
void PrintTo(const StarsCase& c, std::ostream* out) {
    *out << c.stars << " stars";
}

class StarsTextTest : public ::testing::TestWithParam<StarsCase> {};

TEST_P(StarsTextTest, ShowsWonStarsOutOfThreeAndNothingBeforeAWin) {
    EXPECT_EQ(LevelButtonData::StarsText(GetParam().stars), GetParam().text);
}

// Counts outside 0 to 3 are held to that range: 7 shows three full stars, and -4 shows nothing,
// just like 0.
INSTANTIATE_TEST_SUITE_P(Counts, StarsTextTest,
                         ::testing::Values(StarsCase{0, ""}, StarsCase{1, "\u2605\u2606\u2606"},
                                           StarsCase{2, "\u2605\u2605\u2606"},
                                           StarsCase{3, "\u2605\u2605\u2605"},
                                           StarsCase{7, "\u2605\u2605\u2605"}, StarsCase{-4, ""}),
                         [](const auto& c) {
                             // GoogleTest names cannot contain a minus sign, so -4 becomes
                             // "Minus4".
                             return c.param.stars < 0 ? "Minus" + std::to_string(-c.param.stars)
                                                      : "Stars" + std::to_string(c.param.stars);
                         });

}  // namespace
}  // namespace ff

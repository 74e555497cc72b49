// The ad banner strip sits over the top of every screen. The menus and the fight's display as
// shipped, on screens of several shapes, keep their words and buttons out from under it (the
// fighters screen's title once sat half under it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// Loads a shipped scene with the ad banner raised and compares the banner's rectangle with that of
// each label or button shown. Each case has its own engine, set up by the fixture's constructor.
// The scene must be loaded and the fight's display switched on before the rectangles are gathered,
// since the gathering passes over inactive objects. The screen size goes along with each rectangle
// query, so both sides of a comparison are laid out for the same shape.
struct Case {
    const char* name;
    const char* scene;
    Vec2 screen;
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// What a player reads or presses: labels with words and buttons, shown now.
void CollectShown(const SceneObject& object, Vec2 screen, std::vector<std::pair<std::string, Rect>>& out) {
    // An inactive object hides everything below it, so the whole branch is skipped.
    if (!object.activeInHierarchy())
        return;
    const Text* text = object.GetComponent<Text>();
    const bool readable = text && text->enabled() && !text->text.empty();
    // A button counts even without words, a label only while enabled and not empty. Without a
    // RectTransform there is no screen rectangle to measure.
    if ((readable || object.GetComponent<Button>()) && object.GetComponent<RectTransform>())
        out.emplace_back(object.Path(), Canvas::ScreenRectOf(object, screen));
    // Children are visited even when their parent was not collected, as plain containers hold most
    // layouts together.
    for (const auto& child : object.children()) CollectShown(*child, screen, out);
}

class BannerClearanceTest : public ::testing::TestWithParam<Case> {
protected:
    // The systems must be in place before a scene loads and before the test asks for Services.
    BannerClearanceTest() { AddEngineSystems(engine); }
    Engine engine;
};

TEST_P(BannerClearanceTest, NothingToReadOrPressSitsUnderTheBanner) {
    const Case& c = GetParam();
    for (const char* name :
         {"1_MainMenu", "2_CharacterSelection", "3_LevelSelection", "4_Loading", "5_Levels"})
        if (std::string(name) != c.scene)
            engine.scenes().RegisterScene(name, [](Scene&) {});
    ASSERT_TRUE(engine.scenes().LoadSceneNow(c.scene));
    AdOverlay& overlay = engine.GetSystem<Services>()->overlay();
    // Raised before the lookup below, which needs the banner object to exist.
    overlay.ShowBanner("AD");
    // The fight's display, shown as when the fight starts.
    if (SceneObject* hud = engine.scenes().FindObject("/Canvas/GamePlay"))
        hud->SetActive(true);
    const SceneObject* banner = engine.scenes().FindObject("/AdOverlay/Banner");
    ASSERT_NE(banner, nullptr);
    const Rect strip = Canvas::ScreenRectOf(*banner, c.screen);

    std::vector<std::pair<std::string, Rect>> shown;
    engine.scenes().ForEachScene([&](Scene& scene) {
        // The persistent scene is not part of the screen under test, so what it shows is not
        // measured.
        if (&scene != &engine.scenes().persistent())
            CollectShown(scene.root(), c.screen, shown);
    });
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(shown.empty());
    for (const auto& [path, rect] : shown)
        EXPECT_FALSE(rect.Overlaps(strip)) << path << " sits under the banner";
}

// The shapes run from 4:3, about 1.33, to 2560 x 1080, about 2.37. The names become test names as
// they are, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Screens, BannerClearanceTest,
                         ::testing::Values(Case{"MainMenuSixteenByNine", "1_MainMenu", {1280, 720}},
                                           Case{"MainMenuFourByThree", "1_MainMenu", {1024, 768}},
                                           Case{"FightersSixteenByNine", "2_CharacterSelection", {1280, 720}},
                                           Case{"FightersFourByThree", "2_CharacterSelection", {1024, 768}},
                                           Case{"LevelsSixteenByNine", "3_LevelSelection", {1280, 720}},
                                           Case{"LevelsTwentyOneByNine", "3_LevelSelection", {2560, 1080}},
                                           Case{"FightSixteenByNine", "5_Levels", {1280, 720}},
                                           Case{"FightFourByThree", "5_Levels", {1024, 768}}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ff

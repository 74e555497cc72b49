/*
 * Covers the loading screen in two halves: the percentage label driven by an image's fill, and the
 * hand-over from the loading scene to the scene named in Loading::Scene. The engine tests register
 * small scenes whose builders wire the components together, load one at once and step frames by
 * hand. A change therefore shows up after a known number of Frame calls.
 */
#include <gtest/gtest.h>

#include "menus/Loading.h"
#include "menus/LoadingCounter.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

TEST(LoadingCounter, ShowsTheFillAsAPercentRoundingHalvesToEven) {
    struct Case {
        float fill;
        const char* shown;
    };
    // 0.375 and 0.125 are exact in binary, so 37.5 and 12.5 are true halves: the first goes up to
    // 38 and the second down to 12, the even neighbour each time.
    const Case cases[] = {{0.57f, "57%"}, {0.375f, "38%"}, {0.125f, "12%"}, {1.0f, "100%"},
                          {0.0f, "0%"},   {0.005f, "0%"},  {0.015f, "2%"},  {0.999f, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(LoadingCounter::PercentText(c.fill), c.shown) << c.fill;
}

TEST(LoadingCounter, FollowsItsProgressImageEveryFrame) {
    Engine engine;
    engine.scenes().RegisterScene("4_Loading", [](Scene& scene) {
        SceneObject& fill = scene.CreateObject("Fill");
        fill.AddComponent<Image>().fillAmount = 0.25f;
        SceneObject& label = scene.CreateObject("Percent");
        label.AddComponent<Text>();
        label.AddComponent<LoadingCounter>().progressImg = fill.GetComponent<Image>();
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("4_Loading"));
    engine.Frame();
    auto* text = engine.scenes().FindObject("/Percent")->GetComponent<Text>();
    EXPECT_EQ(text->text, "25%");
    // Only the image is touched; the label must pick up the new fill by itself during the next
    // frame.
    engine.scenes().FindObject("/Fill")->GetComponent<Image>()->fillAmount = 0.5f;
    engine.Frame();
    EXPECT_EQ(text->text, "50%");
}

TEST(Loading, HoldsTheHandedSceneBackUntilItsAnimationLetsItGo) {
    Engine engine;
    engine.scenes().RegisterScene("4_Loading", [](Scene& scene) {
        SceneObject& fade = scene.CreateObject("BlackOut");
        // Starts inactive so that finding it active later proves that Loading switched it on.
        fade.SetActive(false);
        scene.CreateObject("Loader").AddComponent<Loading>().blackOutImg = fade;
    });
    engine.scenes().RegisterScene("3_LevelSelection", [](Scene& scene) { scene.CreateObject("Buttons"); });
    Loading::Scene = "3_LevelSelection";
    ASSERT_TRUE(engine.scenes().LoadSceneNow("4_Loading"));
    // Thirty frames give the next scene ample time to take over if nothing were holding it back.
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_EQ(engine.scenes().activeSceneName(), "4_Loading");
    EXPECT_TRUE(engine.scenes().FindObject("/BlackOut")->activeInHierarchy());

    engine.scenes().FindObject("/Loader")->GetComponent<Loading>()->LoadScene();
    engine.Frame();
    EXPECT_EQ(engine.scenes().activeSceneName(), "3_LevelSelection");
    EXPECT_NE(engine.scenes().FindObject("/Buttons"), nullptr);
}

}  // namespace
}  // namespace ff

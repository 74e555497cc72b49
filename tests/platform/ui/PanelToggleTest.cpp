/*
 * Checks a pop-up's open state through its own calls and through the hiding of the object that
 * holds it. The fixture loads a scene with the pop-up closed inside an active holder and keeps
 * pointers to the holder and to the toggle. The tests then drive those two and compare whether the
 * panel counts as open with whether its object is active.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PanelToggle.h"

namespace ff {
namespace {

// A pause panel holding a closed pop-up, as the level scene has it.
class PanelToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("pause", [](Scene& scene) {
            SceneObject& holder = scene.CreateObject("Pause");
            SceneObject& popup = holder.CreateChild("Controls");
            popup.AddComponent<PanelToggle>();
            // The pop-up starts inactive, so the path lookup in SetUp has to reach inactive
            // objects too.
            popup.SetActive(false);
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("pause"));
        holder = engine.scenes().FindObject("/Pause");
        toggle = engine.scenes().FindObject("/Pause/Controls")->GetComponent<PanelToggle>();
    }

    Engine engine;
    SceneObject* holder = nullptr;
    PanelToggle* toggle = nullptr;
};

TEST_F(PanelToggleTest, OpensClosesAndToggles) {
    EXPECT_FALSE(toggle->isOpen());
    toggle->Open();
    EXPECT_TRUE(toggle->isOpen());
    toggle->Toggle();
    EXPECT_FALSE(toggle->isOpen());
    toggle->Toggle();
    EXPECT_TRUE(toggle->isOpen());
    toggle->Close();
    EXPECT_FALSE(toggle->isOpen());
    EXPECT_FALSE(toggle->object().activeSelf());
}

TEST_F(PanelToggleTest, ClosesWhenItsHolderHidesUnlessToldToStayOpen) {
    struct Case {
        bool closeWithParent;
        bool openAfterHolderShowsAgain;
    };
    // While the holder is hidden the panel counts as closed in both cases. The difference appears
    // when the holder returns: with true it was really closed and stays so, with false it is open
    // again.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        toggle->closeWithParent = c.closeWithParent;
        toggle->Open();
        holder->SetActive(false);
        EXPECT_FALSE(toggle->isOpen()) << c.closeWithParent;
        holder->SetActive(true);
        EXPECT_EQ(toggle->isOpen(), c.openAfterHolderShowsAgain) << c.closeWithParent;
        // Closes the panel that the second case leaves open, so that each pass ends in the state
        // it began with.
        toggle->Close();
    }
}

TEST_F(PanelToggleTest, DisablingTheComponentLeavesThePanelOpen) {
    toggle->Open();
    toggle->SetEnabled(false);
    EXPECT_TRUE(toggle->object().activeSelf());
}

}  // namespace
}  // namespace ff

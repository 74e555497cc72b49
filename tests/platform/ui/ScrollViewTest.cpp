/*
 * Checks that one scrollbar value drives both the content's offset and the handle's anchors. The
 * scene wires a scroll view to its content, bar and handle; the test then sets the bar's value,
 * runs a frame and reads the two rectangles back.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"

namespace ff {
namespace {

// A 1000-pixel view onto a 3000-pixel strip, with a bar whose handle is a quarter of it.
TEST(ScrollView, TheContentSlidesWithTheBarAndTheHandleShowsWhere) {
    Engine engine;
    engine.scenes().RegisterScene("list", [](Scene& scene) {
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& view = canvas.CreateChild("View");
        auto& viewRect = view.AddComponent<RectTransform>();
        viewRect.sizeDelta = {1000, 300};
        SceneObject& content = view.CreateChild("Content");
        auto& contentRect = content.AddComponent<RectTransform>();
        // Anchored and pivoted at the view's left edge, so anchoredPosition.x is the distance of
        // the strip's left end from that edge.
        contentRect.anchorMin = {0, 0};
        contentRect.anchorMax = {0, 1};
        contentRect.pivot = {0, 0.5f};
        contentRect.sizeDelta = {3000, 0};
        SceneObject& bar = canvas.CreateChild("Bar");
        auto& scrollbar = bar.AddComponent<Scrollbar>();
        // Differs on purpose from the view's share of the strip, 1000 / 3000: the expected handle
        // width follows this size and not the content.
        scrollbar.size = 0.25f;
        auto& handle = bar.CreateChild("Handle").AddComponent<RectTransform>();
        auto& scroll = view.AddComponent<ScrollView>();
        scroll.content = &contentRect;
        scroll.scrollbar = &scrollbar;
        scroll.handle = &handle;
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("list"));
    auto* scrollbar = engine.scenes().FindObject("/Canvas/Bar")->GetComponent<Scrollbar>();
    auto* content = engine.scenes().FindObject("/Canvas/View/Content")->GetComponent<RectTransform>();
    auto* handle = engine.scenes().FindObject("/Canvas/Bar/Handle")->GetComponent<RectTransform>();
    struct Case {
        float value, offset, handleStart;
    };
    // The offset is -value * (3000 - 1000) and the handle starts at value * (1 - 0.25). At 0.5
    // that gives -1000 and 0.375, so the handle covers 0.375 to 0.625 of the bar.
    for (const Case c : {Case{0, 0, 0}, Case{0.5f, -1000, 0.375f}, Case{1, -2000, 0.75f}}) {
        scrollbar->SetValue(c.value);
        engine.Frame();
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, c.offset) << c.value;
        EXPECT_FLOAT_EQ(handle->anchorMin.x, c.handleStart) << c.value;
        EXPECT_FLOAT_EQ(handle->anchorMax.x, c.handleStart + 0.25f) << c.value;
    }
}

}  // namespace
}  // namespace ff

// A player scrolls a strip of buttons as on a phone: a drag moves the content with the finger and
// presses nothing, a short press still presses, a flick carries on and slows to a stop inside
// the ends, a wheel notch and a press on the bar move it, and an automatic scroll gives way.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiPointer.h"

namespace ff {
namespace {

// A 1000-pixel view at the left of a 1920 x 1080 screen onto a 3000-pixel strip of ten tiles (a
// scroll range of 2000), and a 1000-pixel bar under it whose handle is a third of it.
class ScrollByPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({1920, 1080});
        engine.scenes().RegisterScene("strip", [](Scene& scene) {
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            SceneObject& view = canvas.CreateChild("View");
            Anchor(view.AddComponent<RectTransform>(), {0, 400}, {1000, 300});
            view.AddComponent<Image>();
            SceneObject& content = view.CreateChild("Content");
            auto& contentRect = content.AddComponent<RectTransform>();
            contentRect.anchorMin = {0, 0};
            contentRect.anchorMax = {0, 1};
            contentRect.pivot = {0, 0.5f};
            contentRect.sizeDelta = {3000, 0};
            for (int i = 0; i < 10; ++i) {
                SceneObject& tile = content.CreateChild("Tile" + std::to_string(i));
                auto& rect = tile.AddComponent<RectTransform>();
                rect.anchorMin = rect.anchorMax = {0, 0.5f};
                rect.anchoredPosition = {150.0f + 300.0f * i, 0};
                rect.sizeDelta = {200, 200};
                tile.AddComponent<Image>();
                tile.AddComponent<Button>();
            }
            SceneObject& bar = canvas.CreateChild("Bar");
            Anchor(bar.AddComponent<RectTransform>(), {0, 200}, {1000, 40});
            bar.AddComponent<Image>();
            auto& scrollbar = bar.AddComponent<Scrollbar>();
            scrollbar.size = 1.0f / 3;
            auto& scroll = view.AddComponent<ScrollView>();
            scroll.content = &contentRect;
            scroll.scrollbar = &scrollbar;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("strip"));
        view = engine.scenes().FindObject("/Canvas/View")->GetComponent<ScrollView>();
        bar = engine.scenes().FindObject("/Canvas/Bar")->GetComponent<Scrollbar>();
        engine.Frame();
    }
    // Bottom-left corner at `at`, in reference pixels.
    static void Anchor(RectTransform& rect, Vec2 at, Vec2 size) {
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
    }
    // A press of the tile scrolls the view 1000 pixels on, which shows that it was pressed.
    void ScrollOnPressOf(const char* tile) {
        Button* button =
            engine.scenes().FindObject(std::string("/Canvas/View/Content/") + tile)->GetComponent<Button>();
        HookCall call;
        call.component = view;
        call.operation = ScrollView::StaticType().FindOperation("ScrollBy");
        call.arg = 1000.0f;
        button->onClick.Add(call);
    }
    // A finger drags from `from` by `by` screen pixels over `frames` frames, one move a frame.
    void Drag(Vec2 from, Vec2 by, int frames, bool lift = true) {
        pointer.PointerDown(1, from);
        for (int f = 1; f <= frames; ++f) {
            pointer.PointerMove(1, from + by * (static_cast<float>(f) / frames));
            engine.Frame();
        }
        if (lift)
            pointer.PointerUp(1, from + by);
    }

    Engine engine;
    UiPointer pointer;
    ScrollView* view = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollByPlayerTest, ADragMovesTheContentWithTheFingerAndPressesNothing) {
    ScrollOnPressOf("Tile1");
    Drag({450, 550}, {-300, 0}, 10);
    view->EndDrag();
    EXPECT_NEAR(bar->value(), 300.0f / 2000, 0.01f) << "the content followed the finger";
    EXPECT_TRUE(bar->playerMoved);
}

TEST_F(ScrollByPlayerTest, APressThatBarelyMovesStillPressesTheTile) {
    ScrollOnPressOf("Tile1");
    pointer.PointerDown(1, {450, 550});
    pointer.PointerMove(1, {455, 552});
    pointer.PointerUp(1, {455, 552});
    EXPECT_NEAR(bar->value(), 1000.0f / 2000, 1e-4f) << "the tile's press ran";
}

TEST_F(ScrollByPlayerTest, AFlickCarriesOnSlowsDownAndStopsInsideTheEnds) {
    Drag({900, 550}, {-400, 0}, 4);
    const float released = bar->value();
    EXPECT_GT(view->flickSpeed(), 0) << "still moving on after the finger lifts";
    float last = released;
    bool slowed = false;
    float lastStep = 1;
    for (int f = 0; f < 240; ++f) {
        engine.Frame();
        const float step = bar->value() - last;
        EXPECT_GE(step, 0) << "frame " << f;
        if (step < lastStep)
            slowed = true;
        lastStep = step;
        last = bar->value();
    }
    EXPECT_GT(last, released + 0.05f);
    EXPECT_TRUE(slowed);
    EXPECT_EQ(view->flickSpeed(), 0) << "at rest after four seconds";
    EXPECT_LE(last, 1);

    // A hard flick the other way ends at the left end, not past it.
    Drag({100, 550}, {1500, 0}, 2);
    for (int f = 0; f < 240; ++f) engine.Frame();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view->flickSpeed(), 0);
}

TEST_F(ScrollByPlayerTest, TheWheelAndTheBarMoveTheView) {
    struct Case {
        const char* name;
        float start;
        Vec2 notches;
        float expected;
    };
    const Case cases[] = {
        {"a notch toward the player moves on", 0, {0, -1}, UiPointer::kWheelStep / 2000},
        {"a notch away moves back", 0.5f, {0, 1}, 0.5f - UiPointer::kWheelStep / 2000},
        {"a sideways wheel moves along", 0.5f, {1, 0}, 0.5f + UiPointer::kWheelStep / 2000},
        {"it stops at the end", 0.99f, {0, -3}, 1},
    };
    for (const Case& c : cases) {
        bar->SetValue(c.start);
        EXPECT_TRUE(pointer.Wheel({1500, 900}, c.notches))
            << c.name << ": the only list takes a wheel anywhere";
        EXPECT_NEAR(bar->value(), c.expected, 1e-4f) << c.name;
    }
    // A press on the bar centres its handle there; dragging along moves it on.
    bar->SetValue(0);
    EXPECT_TRUE(pointer.PointerDown(2, {750, 220}));
    EXPECT_NEAR(bar->value(), bar->ValueAt(0.75f), 1e-4f);
    EXPECT_NEAR(bar->ValueAt(0.75f), (0.75f - 1.0f / 6) / (2.0f / 3), 1e-4f);
    pointer.PointerMove(2, {1000, 220});
    EXPECT_EQ(bar->value(), 1);
    pointer.PointerUp(2, {1000, 220});
}

TEST_F(ScrollByPlayerTest, AnElementOutOfViewIsBroughtIntoItWhole) {
    const SceneObject& far = *engine.scenes().FindObject("/Canvas/View/Content/Tile6");
    view->ScrollIntoView(far);
    engine.Frame();
    const Rect shown = Canvas::RectOf(far);
    EXPECT_LE(shown.max.x, 1000);
    EXPECT_GE(shown.min.x, 0);
    EXPECT_GT(shown.max.x, 900) << "scrolled no further than needed";
}

}  // namespace
}  // namespace ff

// The interface is anchored to the screen's edges at every shape of window from 4:3 to 21:9: an
// element anchored to a corner or an edge sits there, one anchored to the middle stays in the
// middle at the reference scale, and a stretched element (a panel's dimming) covers the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace ff {
namespace {

// One window size in pixels. The name becomes the suffix of the generated test's name, so it must
// be unique in the list and hold only letters, digits and underscores.
struct Shape {
    const char* name;
    Vec2 screen;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

class CanvasLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("hud", [](Scene& scene) {
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            // The y axis points up: {0, 1} is the top-left corner, and an offset that leads inward
            // from the top has a negative y.
            Place(canvas, "TopLeft", {0, 1}, {0, 1}, {20, -20}, {200, 100});
            Place(canvas, "TopRight", {1, 1}, {1, 1}, {-20, -20}, {200, 100});
            Place(canvas, "BottomRight", {1, 0}, {1, 0}, {-20, 20}, {300, 300});
            Place(canvas, "Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
            // The anchors span the whole parent, so with no offset and no extra size the rectangle
            // is exactly the canvas.
            Place(canvas, "Dim", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
    }
    // Pivot at the anchor, so the offset is from the anchored corner.
    static void Place(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offset,
                      Vec2 size) {
        auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = anchorMin;
        rect.anchoredPosition = offset;
        rect.sizeDelta = size;
    }
    // The name must be one that SetUp placed, since the result of the lookup is dereferenced
    // unchecked. The screen size comes from the test parameter, so no real window is needed.
    Rect On(const char* name) {
        return Canvas::ScreenRectOf(*engine.scenes().FindObject(std::string("/Canvas/") + name),
                                    GetParam().screen);
    }
    Engine engine;
};

TEST_P(CanvasLayoutTest, CornersHoldTheEdgesTheMiddleStaysAndTheDimmingCoversAll) {
    const Vec2 screen = GetParam().screen;
    // The smaller ratio to the 1920 x 1080 reference wins, so the reference area fits whole. At
    // 1024 x 768 it is min(0.533, 0.711) = 0.533, which turns the 20 margin into about 10.7
    // pixels; at 2560 x 1080 it is min(1.333, 1) = 1.
    const float scale = std::min(screen.x / 1920, screen.y / 1080);
    EXPECT_NEAR(On("TopLeft").min.x, 20 * scale, 0.01f);
    EXPECT_NEAR(On("TopLeft").max.y, screen.y - 20 * scale, 0.01f);
    EXPECT_NEAR(On("TopRight").max.x, screen.x - 20 * scale, 0.01f);
    EXPECT_NEAR(On("TopRight").max.y, screen.y - 20 * scale, 0.01f);
    EXPECT_NEAR(On("BottomRight").max.x, screen.x - 20 * scale, 0.01f);
    EXPECT_NEAR(On("BottomRight").min.y, 20 * scale, 0.01f);
    EXPECT_NEAR(On("Middle").center().x, screen.x / 2, 0.01f);
    EXPECT_NEAR(On("Middle").center().y, screen.y / 2, 0.01f);
    EXPECT_NEAR(On("Middle").size().x, 800 * scale, 0.01f) << "kept at the reference scale";
    EXPECT_NEAR(On("Dim").min.x, 0, 0.01f);
    EXPECT_NEAR(On("Dim").min.y, 0, 0.01f);
    EXPECT_NEAR(On("Dim").max.x, screen.x, 0.01f);
    EXPECT_NEAR(On("Dim").max.y, screen.y, 0.01f);
}

// Both sides of the scale rule are covered: width limits the 4:3 and 16:10 shapes, height limits
// 21:9, and at 16:9 the two ratios agree.
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasLayoutTest,
                         ::testing::Values(Shape{"FourByThree", {1024, 768}},
                                           Shape{"SixteenByTen", {1280, 800}},
                                           Shape{"SixteenByNine", {1280, 720}},
                                           Shape{"TwentyOneByNine", {2560, 1080}},
                                           Shape{"Small", {800, 600}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace ff

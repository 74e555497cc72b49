/*
 * Checks how a slider and a scrollbar limit their values, when they report a change, and where a
 * slider puts its handle. The fixture places both on one object beside a counting component and
 * hooks both change events to that counter, so a test's count is the sum of the two. The last test
 * builds its own scene to check the handle's place straight after loading.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace ff {
namespace {

// Counts the calls a hook makes to it.
class ChangeCounter : public Component {
    FF_TYPE(ChangeCounter, Component)
public:
    // The name given here is the one SetUp looks up for the hook, so the two strings must stay the
    // same.
    static void Describe(TypeBuilder<ChangeCounter>& t) { t.Operation("Changed", &ChangeCounter::Changed); }
    void Changed() { ++changes; }
    int changes = 0;
};
FF_REGISTER_TYPE(ChangeCounter)

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("settings", [](Scene& scene) {
            SceneObject& o = scene.CreateObject("Music");
            o.AddComponent<ChangeCounter>();
            o.AddComponent<Slider>();
            o.AddComponent<Scrollbar>();
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("settings"));
        SceneObject* o = engine.scenes().FindObject("/Music");
        counter = o->GetComponent<ChangeCounter>();
        slider = o->GetComponent<Slider>();
        scrollbar = o->GetComponent<Scrollbar>();
        HookCall call;
        call.component = counter;
        call.operation = ChangeCounter::StaticType().FindOperation("Changed");
        // The hook is added after loading, so changes made while the scene is built are not
        // counted.
        slider->onValueChanged.Add(call);
        scrollbar->onValueChanged.Add(call);
    }
    Engine engine;
    ChangeCounter* counter = nullptr;
    Slider* slider = nullptr;
    Scrollbar* scrollbar = nullptr;
};

TEST_F(SliderTest, ClampsToItsRangeAndNotifiesOncePerChange) {
    struct Case {
        float set;
        float expected;
        int changes;
    };
    // The count is a running total, and it grows only when the clamped value differs from the
    // current one. Setting 2 gives 1 and counts; setting 1.5 also clamps to 1, so the total stays
    // at 2.
    const Case steps[] = {
        {0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}, {2.0f, 1.0f, 2}, {1.5f, 1.0f, 2}, {-1.0f, 0.0f, 3}};
    for (const auto& step : steps) {
        slider->SetValue(step.set);
        EXPECT_FLOAT_EQ(slider->value(), step.expected) << step.set;
        EXPECT_EQ(counter->changes, step.changes) << step.set;
    }
}

// 3.6 rounds to 4, which is 4 / 10 = 0.4 of the range. A share of 0.75 means 7.5, and that rounds
// up to 8.
TEST_F(SliderTest, WholeNumbersRoundAndNormalizedValueSpansTheRange) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
}

TEST_F(SliderTest, ScrollbarStaysBetweenZeroAndOne) {
    scrollbar->SetValue(0.3f);
    scrollbar->SetValue(7.0f);
    EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
    // Going to 0.3 is one change and going to the clamped 1 is the second.
    EXPECT_EQ(counter->changes, 2);
}

TEST_F(SliderTest, TheHandleSitsAtTheValuesShareOfTheRange) {
    SceneObject& handle = slider->object().CreateChild("Handle");
    auto& rect = handle.AddComponent<RectTransform>();
    rect.anchorMin = {0.5f, 0.2f};
    rect.anchorMax = {0.5f, 0.8f};
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->handleRect = Ref<RectTransform>(&rect);
    struct Case {
        float value;
        float anchorX;
    };
    // The share is (value - 10) / (20 - 10), so 12.5 gives 0.25. 40 is clamped to 20 first and
    // leaves the handle at the right end.
    const Case cases[] = {{12.5f, 0.25f}, {20, 1}, {40, 1}, {10, 0}, {15, 0.5f}};
    for (const auto& c : cases) {
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(rect.anchorMin.x, c.anchorX) << c.value;
        EXPECT_FLOAT_EQ(rect.anchorMax.x, c.anchorX) << c.value;
        EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.2f) << "the vertical anchors are the author's";
        EXPECT_FLOAT_EQ(rect.anchorMax.y, 0.8f);
    }
}

// The value is set before the handle is assigned, so SetValue has no handle to move. Loading
// itself must bring the anchor from 0.5 to 0.6, and it is read without running a frame.
TEST(SliderLoadTest, AHandleLoadedAtItsAuthoredPlaceMovesToTheLoadedValue) {
    Engine engine;
    engine.scenes().RegisterScene("settings", [](Scene& scene) {
        SceneObject& o = scene.CreateObject("Music");
        auto& slider = o.AddComponent<Slider>();
        slider.SetValue(0.6f);
        auto& rect = o.CreateChild("Handle").AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = Vec2(0.5f);
        slider.handleRect = Ref<RectTransform>(&rect);
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("settings"));
    EXPECT_FLOAT_EQ(engine.scenes().FindObject("/Music/Handle")->GetComponent<RectTransform>()->anchorMin.x,
                    0.6f);
}

}  // namespace
}  // namespace ff

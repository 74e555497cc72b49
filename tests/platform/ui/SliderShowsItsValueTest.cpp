// A settings slider shows its value as a filled bar and a percentage, and its mute button sends
// it to the minimum and back to where it was.
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/DisplayToggle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

class SliderShowsItsValueTest : public ::testing::Test {
protected:
    SliderShowsItsValueTest() : root("Sound") {
        slider = &root.AddComponent<Slider>();
        slider->fillRect = &root.CreateChild("Fill").AddComponent<RectTransform>();
        slider->valueText = &root.CreateChild("Value").AddComponent<Text>();
        slider->muteLabel = &root.CreateChild("Mute").AddComponent<Text>();
    }
    float filled() const { return slider->fillRect->anchorMax.x; }
    const std::string& shown() const { return slider->valueText->text; }
    const std::string& mute() const { return slider->muteLabel->text; }

    SceneObject root;
    Slider* slider = nullptr;
};

TEST_F(SliderShowsItsValueTest, TheFillAndThePercentFollowTheValue) {
    struct Case {
        float value;
        float fill;
        const char* text;
    };
    for (const Case c :
         {Case{0.8f, 0.8f, "80%"}, Case{0.125f, 0.125f, "13%"}, Case{1, 1, "100%"}, Case{0, 0, "0%"}}) {
        slider->SetValue(c.value);
        EXPECT_NEAR(filled(), c.fill, 1e-5f) << c.value;
        EXPECT_EQ(slider->fillRect->anchorMin.x, 0) << "filled from the left";
        EXPECT_EQ(shown(), c.text);
    }
}

TEST_F(SliderShowsItsValueTest, MuteGoesToTheMinimumAndComesBackToWhereItWas) {
    slider->SetValue(0.7f);
    EXPECT_EQ(mute(), "MUTE");
    slider->ToggleMute();
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(mute(), "UNMUTE");
    EXPECT_EQ(shown(), "0%");
    slider->ToggleMute();
    EXPECT_NEAR(slider->value(), 0.7f, 1e-6f);
    EXPECT_EQ(mute(), "MUTE");
    // Dragged to nothing by hand, unmuting has no earlier value: it comes back at full.
    slider->SetValue(0);
    slider->ToggleMute();
    EXPECT_EQ(slider->value(), 1);
}

TEST(DisplayToggleTest, AsksTheWindowAndSaysWhatItGot) {
    SceneObject button("FullScreen");
    auto& toggle = button.AddComponent<DisplayToggle>();
    toggle.label = &button.CreateChild("Label").AddComponent<Text>();
    Application::ReportDisplay({false, true});
    Application::Display asked{};
    int requests = 0;
    Application::SetDisplayHandler([&](Application::Display wanted) {
        asked = wanted;
        ++requests;
        Application::ReportDisplay(wanted);
    });
    toggle.Update();
    EXPECT_EQ(toggle.label->text, "FULL SCREEN: OFF");
    toggle.Toggle();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(asked.fullscreen);
    EXPECT_TRUE(asked.vsync) << "the other setting is left as it is";
    toggle.Update();
    EXPECT_EQ(toggle.label->text, "FULL SCREEN: ON");
    // Without a window nothing changes, and the label does not pretend it did.
    Application::SetDisplayHandler(nullptr);
    toggle.Toggle();
    toggle.Update();
    EXPECT_EQ(toggle.label->text, "FULL SCREEN: ON");
    Application::ReportDisplay({});
}

}  // namespace
}  // namespace ff

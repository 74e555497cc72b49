/*
 * Checks a typewriter effect that takes a label's text when its object is activated and writes it
 * back one character per frame. The tests set the text while the label is off, since the text
 * present at activation is the one revealed. Most then activate it through ShowAndWatch and
 * compare what was seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/TextEffect.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// A label with a typewriter, loaded inactive as a briefing's description is.
class TypewriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("briefing", [](Scene& scene) {
            SceneObject& label = scene.CreateObject("Description");
            // The label is off from the start, so a test can set its text before the first
            // activation takes it.
            label.SetActive(false);
            label.AddComponent<Text>();
            label.AddComponent<TextEffect>();
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("briefing"));
        label = engine.scenes().FindObject("/Description");
        text = label->GetComponent<Text>();
    }
    // The label's text on activation and after each of the next frames.
    std::vector<std::string> ShowAndWatch(int frames) {
        std::vector<std::string> seen;
        label->SetActive(true);
        // Read before any frame runs, so the first entry holds what the activation itself wrote,
        // and the result has one entry more than the frames asked for.
        seen.push_back(text->text);
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            seen.push_back(text->text);
        }
        return seen;
    }

    Engine engine;
    SceneObject* label = nullptr;
    Text* text = nullptr;
};

TEST_F(TypewriterTest, RevealsOneCharacterPerFrame) {
    text->text = "Go";
    EXPECT_EQ(ShowAndWatch(3), (std::vector<std::string>{"G", "Go", "Go", "Go"}));
}

TEST_F(TypewriterTest, StartsFromAnEmptyLabelInsideTheActivation) {
    text->text = "Hi";
    label->SetActive(true);
    // The first character is written by the sequence's first step, within the activation.
    EXPECT_EQ(text->text, "H");
}

TEST_F(TypewriterTest, ShowingTheLabelAgainReplaysTheWholeText) {
    text->text = "Fight";
    ShowAndWatch(6);
    label->SetActive(false);
    EXPECT_EQ(ShowAndWatch(5).back(), "Fight");
}

TEST_F(TypewriterTest, HidingMidRevealKeepsTheUnrevealedRest) {
    text->text = "Survive";
    ShowAndWatch(2);
    label->SetActive(false);
    // One character on activation and one in each of two frames make "Sur". The label no longer
    // holds the rest, so the effect must remember "vive" for the next activation to reach the
    // whole word.
    EXPECT_EQ(text->text, "Sur");
    EXPECT_EQ(ShowAndWatch(8).back(), "Survive");
}

TEST_F(TypewriterTest, ANewTextSetBeforeActivationIsTheOneRevealed) {
    text->text = "Level one";
    ShowAndWatch(10);
    label->SetActive(false);
    // Set while the label is off, so the effect must prefer this text to the one it revealed
    // before.
    text->text = "Level two";
    EXPECT_EQ(ShowAndWatch(10).back(), "Level two");
}

TEST_F(TypewriterTest, NeverShowsHalfOfAMultiByteCharacter) {
    // In UTF-8 the é takes two bytes, so a reveal that went byte by byte would show a broken
    // character after the K.
    text->text = "Ké";
    const auto seen = ShowAndWatch(2);
    EXPECT_EQ(seen[0], "K");
    EXPECT_EQ(seen[1], "Ké");
}

}  // namespace
}  // namespace ff

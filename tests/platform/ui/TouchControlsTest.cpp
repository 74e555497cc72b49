/*
 * Checks how on-screen buttons and a stick turn finger and mouse events into key states and a move
 * axis. The fixture loads a small heads-up display scene into an Engine and adds `touch` as a
 * source of the engine's Input. Events go into `touch`, whose return value tells whether a control
 * took them, and the results are read from `input` after Frame has run the engine. Key edges such
 * as GetKeyDown last a single frame, so the number of Frame calls between an event and a check
 * matters. Points are in pixels with y up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlEvents.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/VirtualJoystick.h"

namespace ff {
namespace {

using test::FingerEvent;

// Both anchors sit on one point of the parent, so sizeDelta is the element's whole size and
// `position` is its centre's distance from that point. Punch, anchored at {1, 0} with {-150, 150},
// gets its centre at 1920 - 150 = 1770 across and 150 up.
SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

// A heads-up display with a move stick at the bottom left and two buttons at the bottom right.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({1920, 1080});
        engine.scenes().RegisterScene("hud", [](Scene& scene) {
            SceneObject& hud = scene.CreateObject("Hud");
            hud.AddComponent<Canvas>();
            SceneObject& stick = AddElement(hud, "Stick", {0, 0}, {200, 200}, {200, 200});
            auto& joystick = stick.AddComponent<VirtualJoystick>();
            // A full push is 100 pixels from the centre. The dead zone is a fraction of that
            // reach, so offsets shorter than 100 * 0.1 = 10 pixels read as zero.
            joystick.radius = 100;
            joystick.deadZone = 0.1f;
            joystick.handle = &AddElement(stick, "Knob", {0.5f, 0.5f}, {0, 0}, {60, 60});
            // The tests read these codes back by name: Punch acts as KeyCode::Mouse0 and Kick as
            // KeyCode::Alpha2. Punch covers y 50 to 250 and Kick y 300 to 500, which leaves a
            // 50-pixel gap between them.
            AddElement(hud, "Punch", {1, 0}, {-150, 150}, {200, 200}).AddComponent<TouchButton>().keyCode =
                323;
            AddElement(hud, "Kick", {1, 0}, {-150, 400}, {200, 200}).AddComponent<TouchButton>().keyCode = 50;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
        input.AddSource(touch);
    }
    // The screen size is static and outlives the fixture, so a test that changes it would
    // otherwise pass its size on to whatever runs next.
    void TearDown() override { Screen::SetSize({1920, 1080}); }

    // Dereferences the lookup unchecked, so the path must name an existing object. Inactive
    // objects are found too, which lets a test aim at a button it has hidden.
    SceneObject& Find(const std::string& path) { return *engine.scenes().FindObject(path); }
    Vec2 Center(const std::string& path) { return Canvas::ScreenRectOf(Find(path), Screen::size()).center(); }
    // A finger event at a screen point (pixels, y up).
    bool Finger(Uint32 type, SDL_FingerID id, Vec2 p) {
        // SDL gives finger positions as fractions of the screen with y counted from the top, hence
        // the division and the flip. Punch's centre at y 150 becomes 1 - 150 / 1080, about 0.861.
        return touch.HandleEvent(FingerEvent(type, id, p.x / Screen::size().x, 1 - p.y / Screen::size().y));
    }
    void Frame() { engine.Frame(); }

    Engine engine;
    // Refers to the system held by `engine`, so `engine` must stay declared above it: members are
    // initialised in declaration order.
    Input& input = engine.AddSystem<Input>();
    TouchControls touch;
};

TEST_F(TouchControlsTest, TheLayoutPutsTheControlsWhereTheTestExpects) {
    EXPECT_EQ(Center("/Hud/Stick"), Vec2(200, 200));
    EXPECT_EQ(Center("/Hud/Punch"), Vec2(1770, 150));
    EXPECT_EQ(Center("/Hud/Kick"), Vec2(1770, 400));
}

TEST_F(TouchControlsTest, AButtonHoldsItsKeyWhileAFingerIsDownOnIt) {
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch")));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(Find("/Hud/Punch").GetComponent<TouchButton>()->pressed());
    EXPECT_FALSE(input.pointerDown()) << "a finger on a control is not the primary pointer";
    // With no new event the finger still counts as down, so the key stays held while its down edge
    // is over.
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(Finger(SDL_FINGERUP, 1, Center("/Hud/Punch")));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    EXPECT_FALSE(Find("/Hud/Punch").GetComponent<TouchButton>()->pressed());
}

TEST_F(TouchControlsTest, AButtonIsLitWhileItsKeyIsHeldByAFingerOrTheKeyboard) {
    const Color rest{0.2f, 0.25f, 0.33f, 0.8f};
    // The scene gives the buttons no Image, so one is added here for the lit colour to show on.
    Find("/Hud/Kick").AddComponent<Image>().color = rest;
    auto* kick = Find("/Hud/Kick").GetComponent<TouchButton>();
    // A reference, so every check below reads the colour the image has at that moment.
    const Color& shown = Find("/Hud/Kick").GetComponent<Image>()->color;
    ScriptedInput keyboard;
    input.AddSource(keyboard);
    struct Holder {
        const char* name;
        std::function<void(bool)> hold;
    };
    const Holder holders[] = {
        {"finger", [&](bool down) { Finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 1, Center("/Hud/Kick")); }},
        {"keyboard",
         [&](bool down) { down ? keyboard.Press(KeyCode::Alpha2) : keyboard.Release(KeyCode::Alpha2); }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        holder.hold(true);
        Frame();
        // A second frame means the test does not insist that the colour follows in the very frame
        // the key changes.
        Frame();
        EXPECT_TRUE(kick->lit());
        // The rest colour sums to 0.2 + 0.25 + 0.33 = 0.78, so the lit one must sum to more than
        // 1.28.
        EXPECT_GT(shown.r + shown.g + shown.b, rest.r + rest.g + rest.b + 0.5f) << "lit is clearly brighter";
        holder.hold(false);
        Frame();
        Frame();
        EXPECT_FALSE(kick->lit());
        EXPECT_EQ(shown, rest) << "its own colour comes back exactly";
    }
}

// Both events arrive before the frame that reads them. The press has to be remembered and its
// release put off to the next frame, or the tap would be lost.
TEST_F(TouchControlsTest, ATapShorterThanAFrameStillPressesForOneFrame) {
    Finger(SDL_FINGERDOWN, 1, Center("/Hud/Kick"));
    Finger(SDL_FINGERUP, 1, Center("/Hud/Kick"));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha2));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha2));
}

TEST_F(TouchControlsTest, SlidingOffAButtonReleasesItAndSlidingOntoAnotherPressesThatOne) {
    Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch"));
    Frame();
    // y 275 lies in the gap between Punch's top at 250 and Kick's bottom at 300.
    Finger(SDL_FINGERMOTION, 1, Vec2(1770, 275));  // between the two buttons
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha2));
    Finger(SDL_FINGERMOTION, 1, Center("/Hud/Kick"));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha2));
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    // A finger that went down on a button goes on working buttons and never steers.
    EXPECT_EQ(input.moveAxis(), Vec2(0));
}

TEST_F(TouchControlsTest, TheStickReadsTheFingersOffsetWithADeadZoneAndAReach) {
    struct Case {
        Vec2 offset;
        Vec2 axis;
    };
    // The axis is the offset divided by the radius, cut to length 1 with its direction kept. {50,
    // 0} gives 0.5, so the dead zone does not shift larger readings; {5, 5} is about 7 pixels long
    // and reads zero; {300, 400} is 500 long and gives {0.6, 0.8}.
    const Case cases[] = {
        {{0, 0}, {0, 0}},   {{5, 5}, {0, 0}},     {{50, 0}, {0.5f, 0}},     {{0, -100}, {0, -1}},
        {{0, 300}, {0, 1}}, {{-300, 0}, {-1, 0}}, {{60, 80}, {0.6f, 0.8f}}, {{300, 400}, {0.6f, 0.8f}},
    };
    const Vec2 centre = Center("/Hud/Stick");
    ASSERT_TRUE(Finger(SDL_FINGERDOWN, 3, centre));
    for (const auto& c : cases) {
        EXPECT_TRUE(Finger(SDL_FINGERMOTION, 3, centre + c.offset));
        Frame();
        EXPECT_NEAR(input.moveAxis().x, c.axis.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(input.moveAxis().y, c.axis.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_FALSE(input.GetKey(KeyCode::Mouse0)) << "the stick's finger is not a click";
    }
    // The last case left the finger at {300, 400}; the knob stops at the 100-pixel reach in that
    // direction, which is {60, 80}.
    auto* knob = Find("/Hud/Stick/Knob").GetComponent<RectTransform>();
    EXPECT_NEAR(knob->anchoredPosition.x, 60, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, 80, 1e-3f);
    Finger(SDL_FINGERUP, 3, centre + Vec2(300, 400));
    Frame();
    EXPECT_EQ(input.moveAxis(), Vec2(0));
    EXPECT_EQ(knob->anchoredPosition, Vec2(0));
}

TEST_F(TouchControlsTest, TheStickReachScalesWithTheScreen) {
    Screen::SetSize({960, 540});
    const Vec2 centre = Center("/Hud/Stick");
    EXPECT_EQ(centre, Vec2(100, 100));
    Finger(SDL_FINGERDOWN, 1, centre);
    // At half the screen size the canvas halves too, so the reach is 50 pixels and 25 of them make
    // half a push.
    Finger(SDL_FINGERMOTION, 1, centre + Vec2(25, 0));
    Frame();
    EXPECT_NEAR(input.moveAxis().x, 0.5f, 1e-4f);
}

TEST_F(TouchControlsTest, EachFingerIsTrackedOnItsOwn) {
    const Vec2 centre = Center("/Hud/Stick");
    Finger(SDL_FINGERDOWN, 10, centre);
    Finger(SDL_FINGERMOTION, 10, centre + Vec2(0, 100));
    Finger(SDL_FINGERDOWN, 11, Center("/Hud/Punch"));
    Frame();
    EXPECT_NEAR(input.moveAxis().y, 1, 1e-4f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
    // A third finger presses the kick; lifting the punch finger leaves the stick and the kick.
    Finger(SDL_FINGERDOWN, 12, Center("/Hud/Kick"));
    // Lifting one finger must free only that finger's control, though two others are still down.
    Finger(SDL_FINGERUP, 11, Center("/Hud/Punch"));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha2));
    EXPECT_NEAR(input.moveAxis().y, 1, 1e-4f);
    // A finger dragged from the stick onto a button still steers and presses nothing.
    Finger(SDL_FINGERMOTION, 10, Center("/Hud/Punch"));
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    // Punch is {1570, -50} away from the stick's centre, far past the reach, so only the full
    // length is checked and not the direction.
    EXPECT_NEAR(glm::length(input.moveAxis()), 1, 1e-4f);
}

TEST_F(TouchControlsTest, AFingerAwayFromTheControlsIsThePrimaryPointer) {
    // False means no control took the finger, yet `touch` still follows it and reports it as the
    // pointer with Mouse0 held.
    EXPECT_FALSE(Finger(SDL_FINGERDOWN, 4, Vec2(960, 700)));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(input.pointerDown());
    // Fingers arrive as fractions of the screen, so allow for rounding.
    EXPECT_LT(glm::distance(input.pointerPosition(), Vec2(960, 700)), 1e-3f);
    Finger(SDL_FINGERMOTION, 4, Vec2(900, 650));
    Frame();
    EXPECT_LT(glm::distance(input.pointerPosition(), Vec2(900, 650)), 1e-3f);
    Finger(SDL_FINGERUP, 4, Vec2(900, 650));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(TouchControlsTest, TheMouseDrivesTheControlsAndLeavesEverythingElseAlone) {
    // Mouse events carry whole pixels with rows counted from the top, so Kick's centre at y 400 is
    // sent as row 680.
    auto mouse = [](bool down, Vec2 p) {
        return test::MouseButtonEvent(SDL_BUTTON_LEFT, down, static_cast<int>(p.x),
                                      static_cast<int>(1080 - p.y));
    };
    EXPECT_TRUE(touch.HandleEvent(mouse(true, Center("/Hud/Kick"))));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha2));
    EXPECT_TRUE(touch.HandleEvent(mouse(false, Center("/Hud/Kick"))));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha2));

    // Unlike a finger, a mouse press off the controls must not become Mouse0 here. `touch` is the
    // only source added, so any such key would have come from it.
    EXPECT_FALSE(touch.HandleEvent(mouse(true, Vec2(960, 540))));
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0)) << "a click away from the controls is the mouse source's";
    EXPECT_FALSE(touch.HandleEvent(mouse(false, Vec2(960, 540))));
    EXPECT_FALSE(touch.HandleEvent(test::MouseButtonEvent(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID)));
}

TEST_F(TouchControlsTest, AButtonThatGoesAwayWhileHeldLetsGo) {
    Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch"));
    Finger(SDL_FINGERDOWN, 2, Center("/Hud/Kick"));
    Frame();
    Find("/Hud/Punch").SetActive(false);
    Destroy(Find("/Hud/Kick"));
    Frame();
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha2));
    // Finger 2 has outlived its destroyed button, and its later events must still be handled;
    // Punch is inactive, so sliding there presses nothing.
    Finger(SDL_FINGERMOTION, 2, Center("/Hud/Punch"));
    Finger(SDL_FINGERUP, 1, Vec2(0));
    Finger(SDL_FINGERUP, 2, Vec2(0));
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
}

TEST_F(TouchControlsTest, TheTopmostControlTakesThePressAndUnknownCodesPressNothing) {
    SceneObject& hud = Find("/Hud");
    // Sits on Punch's centre and is added after it, so it lies on top and takes the press there.
    AddElement(hud, "Cover", {1, 0}, {-150, 150}, {100, 100}).AddComponent<TouchButton>().keyCode = 51;
    AddElement(hud, "Broken", {0.5f, 0.5f}, {0, 0}, {100, 100}).AddComponent<TouchButton>().keyCode = 9999;
    AddElement(hud, "Unset", {0.5f, 0.5f}, {300, 0}, {100, 100}).AddComponent<TouchButton>();
    Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch"));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 2, Center("/Hud/Broken")));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 3, Center("/Hud/Unset")));
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha3)) << "the later sibling is drawn over the punch button";
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(input.pointerDown());
    // Counts every held key in the range: only Cover's may be down. The fingers on Broken and
    // Unset are taken by their buttons but hold no key.
    int held = 0;
    for (int code = 1; code < kKeyCodeLimit; ++code) held += input.GetKey(code) ? 1 : 0;
    EXPECT_EQ(held, 1);
}

TEST_F(TouchControlsTest, MoreFingersThanTrackedAreIgnored) {
    for (int i = 0; i < TouchControls::kMaxPointers; ++i)
        Finger(SDL_FINGERDOWN, 100 + i, Center("/Hud/Kick"));
    // The ids from 100 up have used all the places, so this finger is refused although it is on a
    // free button.
    EXPECT_FALSE(Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch")));
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha2));
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    // Lets go of the key and frees every place without any finger-up event, so the next finger
    // down is accepted.
    touch.ReleaseAll();
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha2));
    Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch"));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
}

TEST_F(TouchControlsTest, APanelDrawnOverTheControlsKeepsFingersOffThem) {
    // The newest child of the display is drawn last, so it lies over the controls.
    SceneObject& pause = Find("/Hud").CreateChild("Pause");
    pause.AddComponent<Image>();  // no RectTransform: it fills the screen
    struct Case {
        bool pauseShown;
        bool pressed;
    };
    // The finger lifts at the end of each round, so the second starts with nothing held and shows
    // that a hidden panel no longer blocks.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        pause.SetActive(c.pauseShown);
        Finger(SDL_FINGERDOWN, 1, Center("/Hud/Punch"));
        Frame();
        EXPECT_EQ(Find("/Hud/Punch").GetComponent<TouchButton>()->pressed(), c.pressed)
            << "pause panel shown: " << c.pauseShown;
        Finger(SDL_FINGERUP, 1, Center("/Hud/Punch"));
        Frame();
    }
}

}  // namespace
}  // namespace ff

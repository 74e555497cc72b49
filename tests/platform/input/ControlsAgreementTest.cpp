// The keyboard and mouse, the gamepad and the heads-up display's touch controls must press the
// same key codes for the same fight action, or one way of playing silently loses a move.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/input/GamepadSource.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardMouseSource.h"
#include "platform/input/Screen.h"
#include "platform/input/SdlEvents.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchControls.h"

namespace ff {
namespace {

// One row of the agreement table: the code that the devices must share, with press and release
// events built in advance so that a single loop can replay them.
struct Action {
    const char* name;
    int code;
    SDL_Event keyboardDown;
    SDL_Event keyboardUp;
    SDL_Event padDown;
    SDL_Event padUp;
    const char* touchButton;  // under the touch controls' root; null when the screen has none
};

// The position (5, 5) has no bearing on the key code. The event keeps the default mouse id 0, so
// it does not pass for one made from a touch.
SDL_Event Mouse(Uint8 button, bool down) {
    return test::MouseButtonEvent(button, down, 5, 5);
}
// Buttons and triggers both use controller id 1, so a release reaches the same controller that
// took the press.
SDL_Event Button(SDL_GameControllerButton b, bool down) {
    return test::ControllerButtonEvent(1, b, down);
}
// SDL reports triggers as axes, not buttons, so a press is a jump to the full 32767 and a release
// a return to 0.
SDL_Event Trigger(SDL_GameControllerAxis a, bool down) {
    return test::ControllerAxisEvent(1, a, static_cast<Sint16>(down ? 32767 : 0));
}

// Builds the rows that are a plain key on the keyboard and a plain button on the pad. Rows with a
// mouse button or a trigger are written out in full.
Action Keyed(const char* name, int code, SDL_Keycode key, SDL_GameControllerButton pad, const char* touch) {
    return {name,
            code,
            test::KeyEvent(key, true),
            test::KeyEvent(key, false),
            Button(pad, true),
            Button(pad, false),
            touch};
}

// The codes are literal numbers, so renumbering a key code shows up as a failure here. The three
// weapon rows carry a null touch button, which makes the loop skip their touch step; the codes of
// their buttons are covered by the test of the whole touch screen.
std::vector<Action> Actions() {
    return {
        {"weak attack", 323, Mouse(SDL_BUTTON_LEFT, true), Mouse(SDL_BUTTON_LEFT, false),
         Button(SDL_CONTROLLER_BUTTON_A, true), Button(SDL_CONTROLLER_BUTTON_A, false), "WeakAttack"},
        Keyed("strong attack", 49, SDLK_1, SDL_CONTROLLER_BUTTON_X, "StrongAttack"),
        {"block", 324, Mouse(SDL_BUTTON_RIGHT, true), Mouse(SDL_BUTTON_RIGHT, false),
         Button(SDL_CONTROLLER_BUTTON_Y, true), Button(SDL_CONTROLLER_BUTTON_Y, false), "Block"},
        Keyed("kick", 50, SDLK_2, SDL_CONTROLLER_BUTTON_B, "Kick"),
        Keyed("punch combo 1", 51, SDLK_3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Combo1"),
        Keyed("punch combo 2", 52, SDLK_4, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Combo2"),
        {"knife throw", 53, test::KeyEvent(SDLK_5, true), test::KeyEvent(SDLK_5, false),
         Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, true), Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, false),
         "Knife"},
        {"power shot", 54, test::KeyEvent(SDLK_6, true), test::KeyEvent(SDLK_6, false),
         Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true), Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false),
         nullptr},  // its touch button is the heads-up display's own, shown once the power shot is offered
        Keyed("sprint", 304, SDLK_LSHIFT, SDL_CONTROLLER_BUTTON_LEFTSTICK, nullptr),
        Keyed("pause", 27, SDLK_ESCAPE, SDL_CONTROLLER_BUTTON_START, nullptr),
        Keyed("pick up the weapon", 102, SDLK_f, SDL_CONTROLLER_BUTTON_DPAD_UP, nullptr),
        Keyed("holster the weapon", 103, SDLK_g, SDL_CONTROLLER_BUTTON_DPAD_LEFT, nullptr),
        Keyed("draw the weapon", 104, SDLK_h, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, nullptr),
    };
}

class ControlsAgreementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Button rectangles are worked out from the screen size, so it is fixed before anything
        // asks for them.
        Screen::SetSize({1280, 720});
        engine.scenes().RegisterScene("level", [](Scene&) {});
        ASSERT_TRUE(engine.scenes().LoadSceneNow("level"));
        auto controls = engine.content().LoadTemplate("templates/ui/touch_controls.json");
        ASSERT_TRUE(controls);
        root = Spawn(*controls, Vec3(0), Quat(1, 0, 0, 0));
        ASSERT_TRUE(root);
        input.AddSource(keyboard);
        input.AddSource(pad);
        input.AddSource(touch);
    }
    // The screen size is static and outlives the fixture, so it is put back to keep it from
    // leaking into later tests.
    void TearDown() override { Screen::SetSize({1920, 1080}); }

    // Runs one engine frame, so that events sent since the last one show in the input, then
    // collects each held code from 1 up. Returning the whole set means that a stray second code
    // fails a comparison just as a missing one does.
    std::set<int> Held() {
        engine.Frame();
        std::set<int> held;
        for (int code = 1; code < kKeyCodeLimit; ++code)
            if (input.GetKey(code))
                held.insert(code);
        return held;
    }
    // Gives the button's centre from its laid-out rectangle, or nothing when no object has that
    // name, so the caller can fail with the name in the message.
    std::optional<Vec2> TouchCentre(const char* name) {
        SceneObject* button = root->Find(name);
        if (!button)
            return std::nullopt;
        return Canvas::ScreenRectOf(*button, Screen::size()).center();
    }

    Engine engine;
    // Owned by the engine, whose frames drive it. The engine must be declared above it, because
    // this initializer uses it.
    Input& input = engine.AddSystem<Input>();
    KeyboardMouseSource keyboard;
    GamepadSource pad;
    TouchControls touch;
    SceneObject* root = nullptr;
};

TEST_F(ControlsAgreementTest, EveryDevicePressesTheSameCodeForEachAction) {
    for (Action& action : Actions()) {
        const std::set<int> expected{action.code};
        keyboard.HandleEvent(action.keyboardDown);
        EXPECT_EQ(Held(), expected) << "keyboard, " << action.name;
        keyboard.HandleEvent(action.keyboardUp);
        // Nothing may stay held before the next device has its turn, or a leftover code would let
        // that device pass without pressing anything.
        EXPECT_TRUE(Held().empty());

        pad.HandleEvent(action.padDown);
        EXPECT_EQ(Held(), expected) << "gamepad, " << action.name;
        pad.HandleEvent(action.padUp);
        EXPECT_TRUE(Held().empty());

        if (!action.touchButton)
            continue;
        const auto centre = TouchCentre(action.touchButton);
        ASSERT_TRUE(centre) << action.touchButton;
        // The touch must be accepted by a control, and the finger id 7 must be the same when it
        // lifts, as that is what ties the release to the press.
        ASSERT_TRUE(touch.PointerDown(7, *centre)) << action.touchButton;
        EXPECT_EQ(Held(), expected) << "touch, " << action.name;
        touch.PointerUp(7);
        EXPECT_TRUE(Held().empty());
    }
}

TEST_F(ControlsAgreementTest, TheTouchScreenHasAButtonForEveryFightActionAndNoOther) {
    std::set<int> onScreen;
    std::vector<TouchButton*> buttons;
    // The weapon's buttons wait hidden until a weapon is in reach or carried.
    root->GetComponentsInChildren(buttons, true);
    // insert() reports false in its second part when the code is already there, which exposes two
    // buttons sharing a code.
    for (TouchButton* b : buttons)
        EXPECT_TRUE(onScreen.insert(b->keyCode).second) << "two buttons for " << b->keyCode;
    // The power shot (54) has no button here: the heads-up display shows its own when it is offered,
    // in the place kept free for it. The weapon's pick up, holster and draw (F, G, H) have theirs.
    EXPECT_EQ(onScreen, (std::set<int>{323, 49, 324, 50, 51, 52, 53, 102, 103, 104}));
    // No two buttons overlap, so a finger never lands on the wrong one.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // Each pair is compared once, as j starts past i. Hidden buttons are in the list as
            // well, so a weapon button may not cover another one even while it waits unseen.
            const Rect a = Canvas::ScreenRectOf(buttons[i]->object(), Screen::size());
            const Rect b = Canvas::ScreenRectOf(buttons[j]->object(), Screen::size());
            EXPECT_FALSE(a.Overlaps(b))
                << buttons[i]->object().name() << " and " << buttons[j]->object().name();
        }
}

TEST_F(ControlsAgreementTest, EveryDeviceMovesForwardTheSameWay) {
    keyboard.HandleEvent(test::KeyEvent(SDLK_w, true));
    // Called only for the engine frame it runs; the set it returns is not needed.
    Held();
    const Vec2 byKeys = input.moveAxis();
    keyboard.HandleEvent(test::KeyEvent(SDLK_w, false));

    pad.HandleEvent(test::ControllerAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Held();
    const Vec2 byPad = input.moveAxis();
    // Centring the stick has no frame of its own. It takes effect in the same frame as the touch
    // below, so the pad no longer adds to that reading.
    pad.HandleEvent(test::ControllerAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, 0));

    const auto centre = TouchCentre("MoveStick");
    ASSERT_TRUE(centre);
    touch.PointerDown(3, *centre);
    // The finger goes down on the centre first and then drags 400 upward, y growing upward here.
    // However far that is for the stick, it must read as 1, like a held key.
    touch.PointerMove(3, *centre + Vec2(0, 400));
    Held();
    const Vec2 byTouch = input.moveAxis();

    // The key gives exact values, while the two sticks are compared with a small tolerance for
    // their floating-point scaling.
    EXPECT_EQ(byKeys, Vec2(0, 1));
    EXPECT_NEAR(byPad.x, 0, 1e-4f);
    EXPECT_NEAR(byPad.y, 1, 1e-4f);
    EXPECT_NEAR(byTouch.x, 0, 1e-4f);
    EXPECT_NEAR(byTouch.y, 1, 1e-4f);
}

}  // namespace
}  // namespace ff

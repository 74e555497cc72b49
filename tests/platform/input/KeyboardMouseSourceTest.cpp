/*
 * Turns hand-made SDL keyboard and mouse events into key codes, one-frame press and release edges,
 * a pointer position and a move axis, and checks each of them. Events go to the source, and Input
 * sees them only once a frame begins, so the tests alternate between sending and beginning frames.
 * The translation from SDL keys to game codes is checked on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/KeyboardMouseSource.h"
#include "platform/input/Screen.h"
#include "platform/input/SdlEvents.h"
#include "platform/input/SdlKeys.h"

namespace ff {
namespace {

using test::KeyEvent;
using test::MouseButtonEvent;

class KeyboardMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer's y is flipped using the screen height, so the expected positions below
        // depend on 1080.
        Screen::SetSize({1920, 1080});
        input.AddSource(source);
    }
    void Send(const SDL_Event& e) { EXPECT_TRUE(source.HandleEvent(e)); }
    void Frame() { input.BeginFrame(); }

    Input input;
    KeyboardMouseSource source;
};

TEST(SdlKeysTest, KeysAndButtonsTranslateToGameCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode code;
    };
    // The last two rows are keys with no game code; they must give None rather than some
    // neighbouring code.
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_w, KeyCode::W},
        {SDLK_z, KeyCode::Z},
        {SDLK_f, KeyCode::F},
        {SDLK_g, KeyCode::G},
        {SDLK_h, KeyCode::H},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_6, KeyCode::Alpha6},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F11, KeyCode::F11},
        {SDLK_F12, KeyCode::F12},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_PRINTSCREEN, KeyCode::None},
        {SDLK_KP_5, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromSdlKey(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
    // Compared as plain numbers because Input is also queried by number, for example
    // GetKeyDown(324).
    EXPECT_EQ(static_cast<int>(KeyCodeFromSdlMouseButton(SDL_BUTTON_LEFT)), 323);
    EXPECT_EQ(static_cast<int>(KeyCodeFromSdlMouseButton(SDL_BUTTON_RIGHT)), 324);
    EXPECT_EQ(static_cast<int>(KeyCodeFromSdlMouseButton(SDL_BUTTON_MIDDLE)), 325);
    EXPECT_EQ(KeyCodeFromSdlMouseButton(SDL_BUTTON_X1), KeyCode::None);
}

TEST_F(KeyboardMouseTest, KeyDownAndUpLastExactlyOneFrame) {
    Send(KeyEvent(SDLK_1, true));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetKey(49));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha1));
    // A held key makes SDL send further key-down events marked as repeats. Taking one for a press
    // would fire an action again and again.
    Send(KeyEvent(SDLK_1, true, /*repeat=*/true));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha1)) << "auto-repeat is not a new press";
    Send(KeyEvent(SDLK_1, false));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha1));
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha1));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Alpha1));
}

// Both events arrive before any frame begins. The press is shown on the first frame and the
// release is kept back for the second, so a quick tap is not lost.
TEST_F(KeyboardMouseTest, APressAndReleaseBetweenFramesStillShowsForOneFrame) {
    Send(KeyEvent(SDLK_f, true));
    Send(KeyEvent(SDLK_f, false));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F));
    EXPECT_FALSE(input.GetKey(KeyCode::F));
}

TEST_F(KeyboardMouseTest, UnknownKeysAndCodesReadAsNothingPressed) {
    Send(KeyEvent(SDLK_PRINTSCREEN, true));
    Send(KeyEvent(SDLK_KP_5, true));
    Frame();
    // Zero, negative and very large codes are asked for on purpose: a query outside the valid
    // range must answer no instead of reading past the key table.
    for (int code : {0, -1, 1, 511, 512, 9999, 100000})
        EXPECT_FALSE(input.GetKey(code) || input.GetKeyDown(code) || input.GetKeyUp(code)) << code;
    // Sweeps the valid range to make sure that the two unknown keys were not filed under some
    // other code.
    for (int code = 1; code < kKeyCodeLimit; ++code) EXPECT_FALSE(input.GetKey(code)) << code;
}

TEST_F(KeyboardMouseTest, MouseButtonsReportTheirCodesAndThePointerCountsFromTheBottom) {
    // SDL counts rows from the top and the input from the bottom, so y 80 becomes 1080 - 80 =
    // 1000, and y 1080 further down becomes 0.
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, true, 100, 80));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 1000));
    Send(MouseButtonEvent(SDL_BUTTON_LEFT, false, 100, 80));
    Send(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 300, 1080));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.GetKeyDown(324));
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 0));
    Send(test::MouseMotionEvent(960, 540));
    // The side button has no code, so it must not be taken for the middle one, while the motion
    // sent with it still moves the pointer.
    Send(MouseButtonEvent(SDL_BUTTON_X1, true, 960, 540));
    Frame();
    EXPECT_EQ(input.pointerPosition(), Vec2(960, 540));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Mouse2));
}

// SDL can make mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. Accepting them
// would count a finger twice, once as the mouse and once as a touch, so both the button and the
// motion are refused.
TEST_F(KeyboardMouseTest, MouseEventsMadeFromTouchesAreLeftToTheTouchControls) {
    EXPECT_FALSE(source.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source.HandleEvent(test::MouseMotionEvent(500, 500, SDL_TOUCH_MOUSEID)));
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    EXPECT_EQ(input.pointerPosition(), Vec2(0));
}

TEST_F(KeyboardMouseTest, WasdAndArrowsMoveAndADiagonalIsNoFaster) {
    struct Case {
        std::vector<SDL_Keycode> keys;
        Vec2 move;
    };
    // About 0.707 on each axis, which gives a diagonal the length 1, the same as a single
    // direction.
    const float d = std::sqrt(0.5f);
    // Opposite keys cancel even across the two groups, as with the right arrow and A. Two keys for
    // the same direction, W and the up arrow, still give 1 and not 2.
    const Case cases[] = {
        {{SDLK_w}, {0, 1}},          {{SDLK_s}, {0, -1}},
        {{SDLK_a}, {-1, 0}},         {{SDLK_d}, {1, 0}},
        {{SDLK_UP}, {0, 1}},         {{SDLK_LEFT}, {-1, 0}},
        {{SDLK_w, SDLK_d}, {d, d}},  {{SDLK_DOWN, SDLK_a}, {-d, -d}},
        {{SDLK_w, SDLK_s}, {0, 0}},  {{SDLK_RIGHT, SDLK_a}, {0, 0}},
        {{SDLK_w, SDLK_UP}, {0, 1}}, {{}, {0, 0}},
    };
    for (const auto& c : cases) {
        for (SDL_Keycode key : c.keys) Send(KeyEvent(key, true));
        Frame();
        EXPECT_NEAR(input.moveAxis().x, c.move.x, 1e-5f) << c.keys.size();
        EXPECT_NEAR(input.moveAxis().y, c.move.y, 1e-5f) << c.keys.size();
        // Keys stay down until released, so each case clears its own before the next one starts.
        for (SDL_Keycode key : c.keys) Send(KeyEvent(key, false));
        Frame();
        EXPECT_EQ(input.moveAxis(), Vec2(0));
    }
}

TEST_F(KeyboardMouseTest, LosingFocusLetsGoOfEverything) {
    Send(KeyEvent(SDLK_LSHIFT, true));
    Send(MouseButtonEvent(SDL_BUTTON_RIGHT, true));
    Send(KeyEvent(SDLK_w, true));
    Frame();
    ASSERT_TRUE(input.GetKey(KeyCode::LeftShift));
    // No key-up or button-up is sent. The focus event alone must release the two keys and the
    // mouse button, and the releases show as ordinary key-up edges.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse1));
    EXPECT_EQ(input.moveAxis(), Vec2(0));
}

TEST_F(KeyboardMouseTest, OtherEventsAreNotTaken) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller that the event was not taken, which leaves it to other handlers.
    EXPECT_FALSE(source.HandleEvent(quit));
    EXPECT_FALSE(source.HandleEvent(test::FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
}

}  // namespace
}  // namespace ff

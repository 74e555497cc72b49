/*
 * Feeds hand-made SDL controller events to a gamepad source and checks the key codes and move axis
 * that reach Input. The fixture's tests share one path: send events, begin a frame so that Input
 * takes in the source's state, then query Input. State persists between frames, so a button or
 * stick stays as it was until another event or a removal changes it. The stick's dead zone and
 * scaling are tested directly on the mapping, without events.
 */
#include <gtest/gtest.h>

#include "platform/input/GamepadMapping.h"
#include "platform/input/GamepadSource.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEvents.h"

namespace ff {
namespace {

using test::ControllerAxisEvent;
using test::ControllerButtonEvent;

constexpr SDL_JoystickID kPad = 7;

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { input.AddSource(pad); }
    // Expects the source to claim the event even when it presses nothing, as with unmapped buttons
    // or a controller already removed.
    void Send(const SDL_Event& e) { EXPECT_TRUE(pad.HandleEvent(e)); }
    void Frame() { input.BeginFrame(); }
    bool AnyHeld() const {
        for (int code = 1; code < kKeyCodeLimit; ++code)
            if (input.GetKey(code))
                return true;
        return false;
    }

    Input input;
    GamepadSource pad;
};

TEST_F(GamepadTest, ButtonsReportTheirCodesForOneFrameOfKeyDown) {
    struct Case {
        SDL_GameControllerButton button;
        int code;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 323},
        {SDL_CONTROLLER_BUTTON_X, 49},
        {SDL_CONTROLLER_BUTTON_B, 50},
        {SDL_CONTROLLER_BUTTON_Y, 324},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 51},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 52},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 304},
        {SDL_CONTROLLER_BUTTON_START, 27},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 102},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 103},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 104},
    };
    // Each round walks one button through press, hold and release: down on the first frame only,
    // held on the second, up on the third. The final AnyHeld() makes sure that the next round
    // starts with nothing pressed.
    for (const auto& c : cases) {
        Send(ControllerButtonEvent(kPad, c.button, true));
        Frame();
        EXPECT_TRUE(input.GetKeyDown(c.code)) << c.code;
        Frame();
        EXPECT_TRUE(input.GetKey(c.code)) << c.code;
        EXPECT_FALSE(input.GetKeyDown(c.code)) << c.code;
        Send(ControllerButtonEvent(kPad, c.button, false));
        Frame();
        EXPECT_TRUE(input.GetKeyUp(c.code)) << c.code;
        EXPECT_FALSE(AnyHeld()) << c.code;
    }
}

TEST_F(GamepadTest, UnmappedButtonsPressNothing) {
    // The invalid button is -1 in SDL and becomes 255 when the event stores it in a byte, so the
    // source must also cope with a number beyond its known buttons.
    for (auto button :
         {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
          SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_MISC1, SDL_CONTROLLER_BUTTON_INVALID})
        Send(ControllerButtonEvent(kPad, button, true));
    Frame();
    EXPECT_FALSE(AnyHeld());
}

TEST_F(GamepadTest, TriggersPressTheKnifeAndPowerShotPastHalfway) {
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        int code;
        bool held;
    };
    // The rows run in order on the same input, each starting from the state the last one left.
    // Half of 32767 is about 16384, so 16000 lets go and 20000 presses again.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 53, true},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16000, 53, false},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000, 53, true},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 53, false},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, 54, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 100, 54, false},
    };
    for (const auto& c : cases) {
        Send(ControllerAxisEvent(kPad, c.axis, c.value));
        Frame();
        EXPECT_EQ(input.GetKey(c.code), c.held) << c.code << " at " << c.value;
    }
}

TEST(GamepadMappingTest, TheLeftStickMovesWithADeadZoneAndAtMostFullSpeed) {
    struct Case {
        Sint16 x, y;
        Vec2 move;
    };
    // The row at 0.6 shows that the range beyond the dead zone is stretched rather than cut: its
    // result of 0.5 fits a dead zone of 0.2, as (0.6 - 0.2) / (1 - 0.2) = 0.5.
    const Case cases[] = {
        {0, 0, {0, 0}},      {3000, -3000, {0, 0}},  // resting off centre
        {32767, 0, {1, 0}},  {-32768, 0, {-1, 0}},
        {0, -32768, {0, 1}},  // SDL's y grows downward: pushed up is forward
        {0, 32767, {0, -1}}, {static_cast<Sint16>(32767 * 0.6f), 0, {0.5f, 0}},
    };
    for (const auto& c : cases) {
        const Vec2 move = GamepadMapping::StickToMove(c.x, c.y);
        EXPECT_NEAR(move.x, c.move.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(move.y, c.move.y, 1e-3f) << c.x << "," << c.y;
    }
    // Pushed into a corner, the raw stick has a length of about 1.41; it must come out as 1, or
    // diagonals would be faster.
    EXPECT_NEAR(glm::length(GamepadMapping::StickToMove(32767, -32768)), 1.0f, 1e-4f);
}

TEST_F(GamepadTest, StickEventsDriveTheMoveAxis) {
    Send(ControllerAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    EXPECT_NEAR(input.moveAxis().x, 1, 1e-4f);
    // Two axis events fall in one frame and both must count: x returns to 0 while y goes to full.
    Send(ControllerAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0));
    Send(ControllerAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Frame();
    EXPECT_NEAR(input.moveAxis().y, 1, 1e-4f);
    EXPECT_NEAR(input.moveAxis().x, 0, 1e-4f);
    // The left stick is still pushed up from before, so only x can show whether the right stick
    // leaks in.
    Send(ControllerAxisEvent(kPad, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    Frame();
    EXPECT_NEAR(input.moveAxis().x, 0, 1e-4f) << "the right stick does not move the fighter";
}

TEST_F(GamepadTest, AControllerUnpluggedMidGameLetsGoOfEverythingItHeld) {
    constexpr SDL_JoystickID kOther = 9;
    Send(ControllerButtonEvent(kPad, SDL_CONTROLLER_BUTTON_A, true));
    Send(ControllerAxisEvent(kPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    Send(ControllerAxisEvent(kPad, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    Send(ControllerButtonEvent(kOther, SDL_CONTROLLER_BUTTON_B, true));
    Frame();
    ASSERT_TRUE(input.GetKey(KeyCode::Mouse0));
    // Neither controller was announced by an added event; the first button or axis event from an
    // id is enough to count it.
    ASSERT_EQ(pad.connectedCount(), 2);

    // For a removal, SDL gives the controller's instance id, so it matches the id in the button
    // events. For an added device the number is a device index instead.
    Send(test::ControllerDeviceEvent(SDL_CONTROLLERDEVICEREMOVED, kPad));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    // The right trigger, code 54, must be let go along with the button and the stick.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha6));
    EXPECT_EQ(input.moveAxis(), Vec2(0));
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha2)) << "the other controller keeps its button";
    EXPECT_EQ(pad.connectedCount(), 1);

    // Late events of the removed controller and a second removal do no harm.
    Send(ControllerButtonEvent(kPad, SDL_CONTROLLER_BUTTON_A, false));
    Send(test::ControllerDeviceEvent(SDL_CONTROLLERDEVICEREMOVED, kPad));
    Send(test::ControllerDeviceEvent(SDL_CONTROLLERDEVICEREMOVED, kOther));
    Frame();
    EXPECT_FALSE(AnyHeld());
    EXPECT_EQ(pad.connectedCount(), 0);
}

TEST_F(GamepadTest, ExtraControllersAndUnopenedDevicesAreHarmless) {
    // Two controllers more than the limit press the same button. Their events are still claimed,
    // but the count stops at kMaxPads.
    for (SDL_JoystickID id = 0; id < GamepadSource::kMaxPads + 2; ++id)
        Send(ControllerButtonEvent(id, SDL_CONTROLLER_BUTTON_Y, true));
    // Without SDL's game controller subsystem nothing is opened.
    Send(test::ControllerDeviceEvent(SDL_CONTROLLERDEVICEADDED, 0));
    pad.OpenAttached();
    Frame();
    EXPECT_EQ(pad.connectedCount(), GamepadSource::kMaxPads);
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse1));
}

}  // namespace
}  // namespace ff

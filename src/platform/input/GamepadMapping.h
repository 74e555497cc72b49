#pragma once
// The default gamepad layout: which key code each controller button reports, which triggers act
// as keys, and how the left stick becomes the move axis (see docs/controls.md).
#include <SDL2/SDL_gamecontroller.h>

#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace ff {

struct GamepadMapping {
    // The key code of a button; None for a button without one.
    static KeyCode ButtonCode(SDL_GameControllerButton button);
    // The key code of a trigger axis; None for the stick axes.
    static KeyCode TriggerCode(SDL_GameControllerAxis axis);
    // The move axis from raw stick values (-32768..32767, SDL's y grows downward): x right,
    // y forward, 0 inside the dead zone, rescaled beyond it and at most 1 long.
    static Vec2 StickToMove(Sint16 x, Sint16 y);
    // Whether a trigger's raw value (0..32767) counts as pressed.
    static bool TriggerPressed(Sint16 value) { return value > kTriggerThreshold; }

    // Fraction of the stick's travel that reads as centred (worn sticks rest off centre).
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr Sint16 kTriggerThreshold = 16384;
};

}  // namespace ff

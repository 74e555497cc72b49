/*
 * Translates SDL controller buttons, triggers and stick positions into the game's key codes and
 * axes. The functions hold no state and depend only on their arguments, so GamepadSource can use
 * them for any pad.
 */
#include "platform/input/GamepadMapping.h"

namespace ff {

KeyCode GamepadMapping::ButtonCode(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Mouse0;  // weak attack
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::Alpha1;  // strong attack
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Alpha2;  // kick
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::Mouse1;  // block
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::Alpha3;  // punch combo 1
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::Alpha4;  // punch combo 2
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::LeftShift;  // sprint
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;  // pause
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::F;  // pick up the weapon
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::G;  // holster it
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::H;  // draw it
        default:
            return KeyCode::None;
    }
}

KeyCode GamepadMapping::TriggerCode(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return KeyCode::Alpha5;  // knife throw
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return KeyCode::Alpha6;  // power shot
        default:
            return KeyCode::None;
    }
}

Vec2 GamepadMapping::StickToMove(Sint16 x, Sint16 y) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, so both axes are clamped. The y
    // sign flips to make forward positive.
    const Vec2 raw(glm::clamp(static_cast<float>(x) / 32767.0f, -1.0f, 1.0f),
                   glm::clamp(-static_cast<float>(y) / 32767.0f, -1.0f, 1.0f));
    const float length = glm::length(raw);
    // Besides ignoring drift, this return keeps a zero length away from the division below.
    if (length <= kStickDeadZone)
        return Vec2(0);
    // Rescaling makes movement start from 0 at the dead zone's edge rather than jump to 0.2: a
    // length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A corner such as (1, 1), 1.41 long, is capped
    // at 1.
    const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
    return raw / length * scaled;
}

}  // namespace ff

/*
 * Maps SDL keycodes and mouse buttons to the game's codes. Contiguous runs (letters, digits,
 * function keys) are shifted by their distance from the run's first key, and the rest go through a
 * table.
 */
#include "platform/input/SdlKeys.h"

#include <SDL2/SDL_mouse.h>

#include <array>

namespace ff {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode code;
};

// SDL numbers keys such as the arrows quite differently from KeyCode, so they need explicit pairs.
// Both Enter keys map to Return, which makes them indistinguishable to the game.
constexpr std::array kNamedKeys = {
    KeyPair{SDLK_BACKSPACE, KeyCode::Backspace}, KeyPair{SDLK_TAB, KeyCode::Tab},
    KeyPair{SDLK_RETURN, KeyCode::Return},       KeyPair{SDLK_KP_ENTER, KeyCode::Return},
    KeyPair{SDLK_ESCAPE, KeyCode::Escape},       KeyPair{SDLK_SPACE, KeyCode::Space},
    KeyPair{SDLK_DELETE, KeyCode::Delete},       KeyPair{SDLK_UP, KeyCode::UpArrow},
    KeyPair{SDLK_DOWN, KeyCode::DownArrow},      KeyPair{SDLK_RIGHT, KeyCode::RightArrow},
    KeyPair{SDLK_LEFT, KeyCode::LeftArrow},      KeyPair{SDLK_RSHIFT, KeyCode::RightShift},
    KeyPair{SDLK_LSHIFT, KeyCode::LeftShift},    KeyPair{SDLK_RCTRL, KeyCode::RightControl},
    KeyPair{SDLK_LCTRL, KeyCode::LeftControl},   KeyPair{SDLK_RALT, KeyCode::RightAlt},
    KeyPair{SDLK_LALT, KeyCode::LeftAlt},
};

// A scoped enum has no arithmetic, so the sum is done on its integer value.
constexpr int Offset(KeyCode from, int by) {
    return static_cast<int>(from) + by;
}

}  // namespace

KeyCode KeyCodeFromSdlKey(SDL_Keycode key) {
    // SDL's letter and digit keycodes are their ASCII characters, as ours are.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(Offset(KeyCode::A, key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(Offset(KeyCode::Alpha0, key - SDLK_0));
    // SDLK_F5 lies 4 past SDLK_F1, giving 282 + 4 = 286, a valid KeyCode value even without an
    // enumerator.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(Offset(KeyCode::F1, key - SDLK_F1));
    for (const auto& pair : kNamedKeys)
        if (pair.sdl == key)
            return pair.code;
    return KeyCode::None;
}

KeyCode KeyCodeFromSdlMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

}  // namespace ff

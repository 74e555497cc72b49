#pragma once
// The translation from SDL's keys and mouse buttons to the game's key codes.
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_stdinc.h>

#include "platform/input/KeyCode.h"

namespace ff {

// The code of an SDL key (by its keycode, so a letter follows the keyboard layout); None for a
// key the game has no code for.
KeyCode KeyCodeFromSdlKey(SDL_Keycode key);
// SDL_BUTTON_LEFT/RIGHT/MIDDLE to Mouse0/Mouse1/Mouse2; None for any other button.
KeyCode KeyCodeFromSdlMouseButton(Uint8 button);

}  // namespace ff

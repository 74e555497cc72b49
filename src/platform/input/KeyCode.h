#pragma once
// Key codes, numbered as the common engines number them, so that on-screen buttons, content and
// the driver speak the same numbers (mouse left 323, mouse right 324, digits 48-57, F 102, G 103,
// H 104, Z 122, left shift 304, ...).
#include <optional>
#include <string_view>

namespace ff {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z = 122,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F11 = 292,
    F12 = 293,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
    JoystickButton0 = 330,
    JoystickButton19 = 349,
};

// Every code above fits below this bound.
inline constexpr int kKeyCodeLimit = 512;

// Whether `code` is one of the codes the engine knows.
bool IsKnownKeyCode(int code);
// "Mouse0", "LeftShift", "F", "Alpha1" ...; empty for an unknown code.
std::string_view KeyCodeName(KeyCode code);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace ff

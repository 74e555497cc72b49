/*
 * Converts between numeric key codes and their names. KeyCodeName is the single source of truth:
 * it handles the contiguous ranges by offset and the scattered codes by table, and the other two
 * functions call it rather than keep lists of their own. A code added there is therefore
 * recognised by number and by name at once. The returned views point into static storage, so
 * callers may keep them.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace ff {
namespace {

struct NamedCode {
    int code;
    std::string_view name;
};

// Codes that belong to no contiguous range; searched linearly, so their order doesn't matter.
constexpr std::array kNamedCodes = {
    NamedCode{8, "Backspace"},      NamedCode{9, "Tab"},           NamedCode{13, "Return"},
    NamedCode{27, "Escape"},        NamedCode{32, "Space"},        NamedCode{127, "Delete"},
    NamedCode{273, "UpArrow"},      NamedCode{274, "DownArrow"},   NamedCode{275, "RightArrow"},
    NamedCode{276, "LeftArrow"},    NamedCode{303, "RightShift"},  NamedCode{304, "LeftShift"},
    NamedCode{305, "RightControl"}, NamedCode{306, "LeftControl"}, NamedCode{307, "RightAlt"},
    NamedCode{308, "LeftAlt"},      NamedCode{323, "Mouse0"},      NamedCode{324, "Mouse1"},
    NamedCode{325, "Mouse2"},
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Position is the digit itself, so entries must stay in order; the same holds for the two tables
// below.
constexpr std::array<std::string_view, 10> kDigits = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                      "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::array<std::string_view, 20> kJoystickButtons = {
    "JoystickButton0",  "JoystickButton1",  "JoystickButton2",  "JoystickButton3",  "JoystickButton4",
    "JoystickButton5",  "JoystickButton6",  "JoystickButton7",  "JoystickButton8",  "JoystickButton9",
    "JoystickButton10", "JoystickButton11", "JoystickButton12", "JoystickButton13", "JoystickButton14",
    "JoystickButton15", "JoystickButton16", "JoystickButton17", "JoystickButton18", "JoystickButton19"};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    // Letter codes are lowercase ASCII but the names are uppercase: 102 - 97 = 5 picks "F".
    if (code >= 97 && code <= 122)
        return kLetters.substr(static_cast<size_t>(code - 97), 1);
    if (code >= 48 && code <= 57)
        return kDigits[static_cast<size_t>(code - 48)];
    // This covers F2 to F10 too, which have no enumerators: 286 - 282 = 4 gives "F5".
    if (code >= 282 && code <= 293)
        return kFunctionKeys[static_cast<size_t>(code - 282)];
    if (code >= 330 && code <= 349)
        return kJoystickButtons[static_cast<size_t>(code - 330)];
    for (const auto& named : kNamedCodes)
        if (named.code == code)
            return named.name;
    return {};
}

bool IsKnownKeyCode(int code) {
    // The range is checked first, so a code that passes can also index a key bitset.
    return code > 0 && code < kKeyCodeLimit && !KeyCodeName(static_cast<KeyCode>(code)).empty();
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Inverts KeyCodeName by trying each code in ascending order; the match is exact and
    // case-sensitive, so "f" does not find F.
    for (int code = 1; code < kKeyCodeLimit; ++code)
        if (KeyCodeName(static_cast<KeyCode>(code)) == name)
            return static_cast<KeyCode>(code);
    return std::nullopt;
}

}  // namespace ff

#pragma once
// The desktop's clipboard, for text the player may want to paste elsewhere (an address no browser
// could open). Without a window (headless runs, tests) it keeps the text to itself.
#include <string>

namespace ff {

class Clipboard {
public:
    // Puts the text on the clipboard; whether the desktop took it.
    static bool SetText(const std::string& text);
    // The text last put there by the game.
    static const std::string& LastText();
};

}  // namespace ff

#pragma once
// The player's full-screen and vsync choices, kept in the preference store between runs: read at
// start for the window to open with, and written whenever the window reports a change, from the
// Settings screen and F11 alike.
#include "platform/engine/Application.h"

namespace ff {

class PreferenceStore;

class DisplayChoice {
public:
    // The stored choices; a choice never stored keeps its default.
    static DisplayState Stored(const PreferenceStore& prefs, DisplayState defaults);

    // Starts from the display the window has at start, which is not stored again: a window that
    // could not honour a stored choice leaves the player's choice in place.
    explicit DisplayChoice(DisplayState atStart) : _kept(atStart) {}
    // Stores the display when it differs from the one last kept; cheap enough for every frame.
    void Keep(PreferenceStore& prefs, DisplayState now);

private:
    DisplayState _kept;
};

}  // namespace ff

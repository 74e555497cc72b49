#pragma once
// The application's own state as the window sees it: paused while the window has lost focus or
// is minimised, as a phone app is paused in the background. Sound and game code listen here.
// Settings screens also ask here for full screen and vsync; the window, when there is one,
// carries the request out and says what it got.
#include <functional>
#include <vector>

namespace ff {

struct DisplayState {
    bool fullscreen = false;
    bool vsync = false;
    friend bool operator==(const DisplayState&, const DisplayState&) = default;
};

class Application {
public:
    using PauseHandler = std::function<void(bool paused)>;

    static bool paused() { return _paused; }
    // Tells every handler, in the order they were added, when the state changes.
    static void SetPaused(bool paused);
    // Returns an id for RemovePauseHandler.
    static int AddPauseHandler(PauseHandler handler);
    static void RemovePauseHandler(int id);

    using Display = DisplayState;
    // The display as the window last reported it (both off without a window).
    static Display display() { return _display; }
    // Asks the window for this display; nothing happens without one.
    static void RequestDisplay(Display wanted);
    // The window's side: it carries requests out, and reports what it has.
    using DisplayHandler = std::function<void(Display wanted)>;
    static void SetDisplayHandler(DisplayHandler handler) { _displayHandler = std::move(handler); }
    static void ReportDisplay(Display actual) { _display = actual; }

private:
    struct Entry {
        int id;
        PauseHandler handler;
    };
    static inline bool _paused = false;
    static inline int _nextId = 1;
    static inline std::vector<Entry> _handlers;
    static inline Display _display;
    static inline DisplayHandler _displayHandler;
};

}  // namespace ff

#pragma once
// The application's own state as the window sees it: paused while the window has lost focus or
// is minimised, as a phone app is paused in the background. Sound and game code listen here.
#include <functional>
#include <vector>

namespace ff {

class Application {
public:
    using PauseHandler = std::function<void(bool paused)>;

    static bool paused() { return _paused; }
    // Tells every handler, in the order they were added, when the state changes.
    static void SetPaused(bool paused);
    // Returns an id for RemovePauseHandler.
    static int AddPauseHandler(PauseHandler handler);
    static void RemovePauseHandler(int id);

private:
    struct Entry {
        int id;
        PauseHandler handler;
    };
    static inline bool _paused = false;
    static inline int _nextId = 1;
    static inline std::vector<Entry> _handlers;
};

}  // namespace ff

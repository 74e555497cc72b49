#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, vsync when the driver
// allows it, full screen on request, with the game's title and icon.
#include <memory>
#include <string>

#include "platform/log/Result.h"
#include "platform/math/Math.h"

struct SDL_Window;

namespace ff {

class Window {
public:
    struct Options {
        std::string title = "Fistfall";
        int width = 1280;
        int height = 720;
        bool hidden = false;  // for off-screen work: benchmarks, tests
        bool vsync = true;
    };

    // Needs SDL's video subsystem started. Fails when the window or its context cannot be made.
    static Result<std::unique_ptr<Window>> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable area in pixels (can differ from the window size on high-density screens).
    Vec2 DrawableSize() const;
    // The window's size in screen coordinates, as pointer events count them.
    Vec2 Size() const;
    // Frames per second the window's display shows; kDefaultRefreshRate when it does not say.
    double RefreshRate() const;
    static constexpr double kDefaultRefreshRate = 60;
    // Neither hidden nor minimised.
    bool shown() const;
    void ToggleFullscreen();
    // Swaps wait for the display's refresh, if the driver allows it; false when it does not.
    bool SetVsync(bool on);
    bool fullscreen() const { return _fullscreen; }
    // True when swaps wait for the display's refresh.
    bool vsync() const { return _vsync; }
    void Present();
    SDL_Window* handle() const { return _window; }

private:
    // Only Open makes windows.
    struct Passkey {};

public:
    explicit Window(Passkey) {}

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    // Where the window was and its size before it went full screen.
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } _windowed;
    bool _vsync = false;
};

}  // namespace ff

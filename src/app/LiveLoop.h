#pragma once
// The game with a window: opens it, polls SDL events each frame (handing each to the event
// handlers, such as the input sources), runs the engine's frame on the real clock, then draws.
// Frames run at most at the display's refresh; a frame whose picture is the one shown already,
// or a hidden or minimised window, draws nothing. F11 toggles full screen; losing focus or being
// minimised pauses the application.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Result.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Window.h"

union SDL_Event;

namespace ff {

class Driver;
class Engine;
class Renderer;

class LiveLoop {
public:
    // The exit code and the one line a run without a display prints.
    static constexpr int kNoDisplayExitCode = 3;
    static constexpr const char* kNoDisplayMessage =
        "fistfall: no display found; to have a level played without a window run: "
        "build/release/fistfall --headless --autoplay --level 1 --prefs :memory:";

    enum class OpenResult { Opened, NoDisplay, Failed };

    explicit LiveLoop(Engine& engine);
    ~LiveLoop();
    LiveLoop(const LiveLoop&) = delete;
    LiveLoop& operator=(const LiveLoop&) = delete;

    // Starts SDL's video and controller subsystems, opens the window and the renderer.
    OpenResult Open(const Window::Options& options, std::string& error);

    using EventHandler = std::function<void(const SDL_Event&)>;
    void AddEventHandler(EventHandler handler);
    // Runs once a frame, after the frame's events and before the engine's frame.
    void AddFrameHandler(std::function<void()> handler);

    // Frames until the game quits, the window closes, or `frames` frames have run (-1: no limit);
    // then, if a path is given, a screenshot of the last frame. Returns the exit code.
    int Run(long frames, const std::filesystem::path& screenshotPath = {});
    // Handles the events waiting now; false once the window was asked to close.
    bool PumpEvents();
    // Draws the current state off-screen at the window's size and writes it as PNG.
    Status Screenshot(const std::filesystem::path& path);
    // The driver's `screenshot PATH` command, drawing through this window.
    void AddDriverCommands(Driver& driver);
    // For a driver run without a window: `screenshot` answers with an error.
    static void AddHeadlessDriverCommands(Driver& driver);

    Renderer& renderer() { return *_renderer; }
    Window& window() { return *_window; }

private:
    void Handle(const SDL_Event& event);
    // Tells the application what the window now has.
    void ReportDisplay();
    void DrawFrame();

    Engine& _engine;
    bool _sdlStarted = false;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::vector<EventHandler> _handlers;
    std::vector<std::function<void()>> _frameHandlers;
    FramePacer _pacer{Window::kDefaultRefreshRate};
    bool _closeRequested = false;
    // The next frame is drawn whether or not its picture changed (the window was shown,
    // uncovered or resized).
    bool _mustDraw = true;
    bool _firstFrameReported = false;
};

}  // namespace ff

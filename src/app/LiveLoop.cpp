#include "app/LiveLoop.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/Driver.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"

namespace ff {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

using SteadyClock = std::chrono::steady_clock;
// Taken while the program's statics are set up, before main(): the start the first frame is
// measured from.
const SteadyClock::time_point kProcessStart = SteadyClock::now();

double Seconds(SteadyClock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

LiveLoop::LiveLoop(Engine& engine) : _engine(engine) {}

void LiveLoop::ReportDisplay() {
    Application::ReportDisplay({_window->fullscreen(), _window->vsync()});
}

LiveLoop::~LiveLoop() {
    Application::SetDisplayHandler(nullptr);
    // The renderer's GL objects go before the context that holds them.
    _renderer.reset();
    _window.reset();
    if (_sdlStarted)
        SDL_QuitSubSystem(kSubsystems);
}

namespace {
// A desktop session to show a window in. Without one SDL may still reach for the console's
// graphics device, which would take over the screen of a server or a CI machine.
bool DesktopAvailable() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}
}  // namespace

LiveLoop::OpenResult LiveLoop::Open(const Window::Options& options, std::string& error) {
    if (!DesktopAvailable()) {
        error = "no DISPLAY or WAYLAND_DISPLAY is set";
        return OpenResult::NoDisplay;
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SDL_GetError();
        return OpenResult::NoDisplay;
    }
    _sdlStarted = true;
    Result<std::unique_ptr<Window>> opened = Window::Open(options);
    if (!opened) {
        error = opened.error();
        return OpenResult::Failed;
    }
    _window = std::move(opened).value();
    _pacer = FramePacer(_window->RefreshRate());
    ReportDisplay();
    Application::SetDisplayHandler([this](Application::Display wanted) {
        if (wanted.fullscreen != _window->fullscreen())
            _window->ToggleFullscreen();
        if (wanted.vsync != _window->vsync())
            _window->SetVsync(wanted.vsync);
        ReportDisplay();
    });
    try {
        _renderer = std::make_unique<GlRenderer>();
    } catch (const std::exception& e) {
        error = e.what();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

void LiveLoop::AddEventHandler(EventHandler handler) {
    _handlers.push_back(std::move(handler));
}

void LiveLoop::AddFrameHandler(std::function<void()> handler) {
    _frameHandlers.push_back(std::move(handler));
}

void LiveLoop::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _closeRequested = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                _window->ToggleFullscreen();
                ReportDisplay();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                    _mustDraw = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Application::SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    for (const EventHandler& handler : _handlers) handler(event);
}

bool LiveLoop::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !_closeRequested;
}

void LiveLoop::DrawFrame() {
    // A hidden or minimised window shows nothing, so nothing is drawn.
    if (!_window->shown())
        return;
    const Vec2 size = _window->DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (_mustDraw)
        _renderer->DrawToWindow(width, height);
    else if (!_renderer->DrawToWindowIfChanged(width, height))
        return;
    _mustDraw = false;
    _window->Present();
    if (!_firstFrameReported) {
        _firstFrameReported = true;
        const double ms =
            std::chrono::duration<double, std::milli>(SteadyClock::now() - kProcessStart).count();
        Log::Write("render: first frame drawn " + std::to_string(static_cast<int>(ms)) + " ms after start");
    }
}

int LiveLoop::Run(long frames, const std::filesystem::path& screenshotPath) {
    auto last = SteadyClock::now();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!PumpEvents() || _engine.quitRequested())
            break;
        // Paced even with vsync on: a frame that is not drawn, or a driver that does not wait
        // for the refresh, would otherwise spin.
        std::this_thread::sleep_for(
            std::chrono::duration<double>(_pacer.WaitBefore(Seconds(SteadyClock::now()))));
        _pacer.FrameStarted(Seconds(SteadyClock::now()));
        // Read every frame rather than from resize events: going to full screen and back does not
        // always send one, and the interface must be laid out for the size really shown.
        Screen::SetSize(_window->Size());
        for (const auto& handler : _frameHandlers) handler();
        const auto now = SteadyClock::now();
        _engine.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        DrawFrame();
    }
    if (screenshotPath.empty())
        return 0;
    if (Status saved = Screenshot(screenshotPath); !saved) {
        std::cerr << "fistfall: the screenshot was not saved: " << saved.error() << '\n';
        return 1;
    }
    return 0;
}

Status LiveLoop::Screenshot(const std::filesystem::path& path) {
    const Vec2 size = _window->DrawableSize();
    _renderer->DrawOffscreen(static_cast<int>(size.x), static_cast<int>(size.y));
    return PngWriter::Write(path, _renderer->ReadOffscreen());
}

void LiveLoop::AddDriverCommands(Driver& driver) {
    driver.AddCommand("screenshot", [this](const Tokens& args) -> Json {
        if (args.size() != 2)
            throw Driver::Failure{"usage: screenshot PATH"};
        PumpEvents();
        if (Status saved = Screenshot(args[1]); !saved)
            throw Driver::Failure{saved.error()};
        const Vec2 size = _window->DrawableSize();
        return {{"path", args[1]}, {"width", static_cast<int>(size.x)}, {"height", static_cast<int>(size.y)}};
    });
}

void LiveLoop::AddHeadlessDriverCommands(Driver& driver) {
    driver.AddCommand("screenshot", [](const Tokens&) -> Json {
        throw Driver::Failure{"screenshot needs a window: run the driver without --headless"};
    });
}

}  // namespace ff

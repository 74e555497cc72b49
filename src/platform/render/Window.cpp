/*
 * Opens an SDL window with its OpenGL context and keeps the two together until the destructor
 * releases them. Open does the steps in the order SDL needs: context attributes, window, context,
 * swap interval, icon. The other methods ask SDL for the current state, except full screen and
 * vsync, which are remembered here and change only through their own methods.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

namespace ff {
namespace {

constexpr int kIconSize = 64;

// A red badge with a white fist-like knuckle band, drawn in code so the game ships no image files.
SDL_Surface* MakeIcon(std::vector<std::uint32_t>& pixels) {
    // Zero is fully transparent, so the corners the loop skips outside the circle stay clear.
    pixels.assign(kIconSize * kIconSize, 0);
    const float c = (kIconSize - 1) * 0.5f;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
            if (d > c)
                continue;
            std::uint32_t r = 214, g = 48, b = 49;
            // The band covers x 15 to 49, and the remainder is zero at x 23, 32 and 41: three red
            // gaps between four knuckles, each 8 pixels wide.
            const bool band = y > 20 && y < 40 && x > 14 && x < 50 && ((x - 14) % 9 != 0);
            if (band)
                r = g = b = 250;
            if (d > c - 3)
                r = 120, g = 20, b = 24;
            // ABGR8888 names the bytes from the highest down, so alpha is on top and red lowest.
            pixels[y * kIconSize + x] = 0xFF000000u | (b << 16) | (g << 8) | r;
        }
    // The surface borrows the pixels instead of copying them, so the caller's vector must outlive
    // it. A row is 64 * 4 = 256 bytes.
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                              SDL_PIXELFORMAT_ABGR8888);
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const Options& options) {
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    auto window = std::make_unique<Window>(Passkey{});
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    // Returning early from here on is enough to clean up: the destructor skips whichever handle is
    // still null.
    if (!window->_window) {
        return Failure(std::string("cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window->_window, 320, 180);
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        return Failure(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set.
    // Zero means the driver accepted it.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync)
        SDL_GL_SetSwapInterval(0);
    std::vector<std::uint32_t> iconPixels;
    if (SDL_Surface* icon = MakeIcon(iconPixels)) {
        // SDL keeps its own copy of the icon, so the surface and then its pixels can go.
        SDL_SetWindowIcon(window->_window, icon);
        SDL_FreeSurface(icon);
    }
    return window;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
}

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

double Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when the display does not state one.
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0)
        return kDefaultRefreshRate;
    return mode.refresh_rate;
}

bool Window::shown() const {
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Window::ToggleFullscreen() {
    // Full screen is a borderless window over the whole display, not SDL's full-screen mode:
    // that one needs a window manager to obey it, and without one the window kept its size
    // while SDL reported the desktop's, so the picture was drawn for a size it did not have.
    SDL_Rect desktop{};
    // The bounds are read before any state changes, so a failure leaves the window as it was.
    // Going back needs no bounds, only the saved rectangle.
    if (!_fullscreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &desktop) != 0)
        return;
    _fullscreen = !_fullscreen;
    if (_fullscreen) {
        // Saved before the border, position and size change, since these values are what the way
        // back restores.
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, desktop.x, desktop.y);
        SDL_SetWindowSize(_window, desktop.w, desktop.h);
        SDL_RaiseWindow(_window);
        return;
    }
    SDL_SetWindowBordered(_window, SDL_TRUE);
    SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
    SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
}

bool Window::SetVsync(bool on) {
    _vsync = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!_vsync)
        SDL_GL_SetSwapInterval(0);
    // Turning vsync off returns true; turning it on returns false if the driver refused, and swaps
    // then do not wait.
    return _vsync == on;
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace ff

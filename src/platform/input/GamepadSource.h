#pragma once
// Gamepads through SDL's game controller layer, in the default layout of GamepadMapping. The
// live loop hands it SDL events and asks it to open the controllers; tests send the events of
// a controller that was never opened. A controller that goes away lets go of everything it held.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <bitset>

#include "platform/input/InputSource.h"

namespace ff {

class GamepadSource : public InputSource {
public:
    GamepadSource() = default;
    ~GamepadSource() override;
    GamepadSource(const GamepadSource&) = delete;
    GamepadSource& operator=(const GamepadSource&) = delete;

    // Opens every attached game controller (SDL's game controller subsystem must be running).
    void OpenAttached();
    // Controller events; returns whether the event was one. A controller added while the game
    // controller subsystem runs is opened.
    bool HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;

    // Controllers that have sent input or were opened and are still attached.
    int connectedCount() const;

    static constexpr int kMaxPads = 4;

private:
    struct Pad {
        bool used = false;
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;
        std::bitset<kKeyCodeLimit> held;
        std::bitset<kKeyCodeLimit> pressed;
        Sint16 stickX = 0;
        Sint16 stickY = 0;
        Sint16 lookX = 0;
        Sint16 lookY = 0;
    };
    Pad* PadFor(SDL_JoystickID id);
    void Open(int deviceIndex);
    void Remove(SDL_JoystickID id);
    static void SetKey(Pad& pad, KeyCode key, bool down);

    std::array<Pad, kMaxPads> _pads;
};

}  // namespace ff

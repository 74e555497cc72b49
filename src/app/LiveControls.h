#pragma once
// What a player at the window plays with: the keyboard and mouse, gamepads, on-screen touch
// controls and presses on interface buttons, fed from the window's events; the view through the
// scene's main camera; and sound held while the window is in the background.
#include <memory>

namespace ff {

class Engine;
class GamepadSource;
class KeyboardMouseSource;
class LiveLoop;
class TouchControls;
class UiFocus;
class UiPointer;

class LiveControls {
public:
    LiveControls(Engine& engine, LiveLoop& live);
    ~LiveControls();
    LiveControls(const LiveControls&) = delete;
    LiveControls& operator=(const LiveControls&) = delete;

private:
    // In a fight played with the mouse, the window holds the pointer so that moving the mouse
    // turns the view; it lets go in menus, panels and the pause menu.
    void HoldMouseForTurning();

    Engine& _engine;
    std::unique_ptr<KeyboardMouseSource> _keyboard;
    std::unique_ptr<GamepadSource> _gamepads;
    std::unique_ptr<TouchControls> _touch;
    std::unique_ptr<UiPointer> _pointer;
    std::unique_ptr<UiFocus> _focus;
    int _pauseHandler = 0;
    bool _mouseHeld = false;
};

}  // namespace ff

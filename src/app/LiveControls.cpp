#include "app/LiveControls.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "app/LiveLoop.h"
#include "app/MainCameraView.h"
#include "level/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/GamepadSource.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardMouseSource.h"
#include "platform/input/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewSource.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiPointer.h"

namespace ff {
namespace {

// While a match runs the keys and the gamepad fight; everywhere else (menus, briefings, panels,
// the pause menu) they move the focus and press buttons.
bool FightHasTheKeys() {
    const GameManager* match = GameManager::Instance;
    return match && match->isGame;
}

// The device an event says the player is using, if it says.
std::optional<InputDevice> DeviceOf(const SDL_Event& event) {
    constexpr Sint16 kStickNudge = 8000;  // of 32767: a resting stick's drift says nothing
    switch (event.type) {
        case SDL_FINGERDOWN:
            return InputDevice::Touch;
        case SDL_KEYDOWN:
            return InputDevice::KeyboardMouse;
        case SDL_MOUSEBUTTONDOWN:
            return event.button.which == SDL_TOUCH_MOUSEID ? std::nullopt
                                                           : std::optional(InputDevice::KeyboardMouse);
        case SDL_MOUSEMOTION:
            return event.motion.which == SDL_TOUCH_MOUSEID ? std::nullopt
                                                           : std::optional(InputDevice::KeyboardMouse);
        case SDL_MOUSEWHEEL:
            return event.wheel.which == SDL_TOUCH_MOUSEID ? std::nullopt
                                                          : std::optional(InputDevice::KeyboardMouse);
        case SDL_CONTROLLERBUTTONDOWN:
            return InputDevice::Gamepad;
        case SDL_CONTROLLERAXISMOTION:
            return std::abs(event.caxis.value) > kStickNudge ? std::optional(InputDevice::Gamepad)
                                                             : std::nullopt;
        default:
            return std::nullopt;
    }
}

bool IsMenuKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN ||
           event.type == SDL_CONTROLLERAXISMOTION;
}

// Esc pauses a running match and resumes a paused one, as the pause button and the pause panel's
// resume button do.
void TogglePause() {
    GameManager* match = GameManager::Instance;
    if (!match)
        return;
    if (match->pausePanel && match->pausePanel->activeInHierarchy())
        match->PausePanel(2);
    else if (match->isGame)
        match->GamePlayPanel(1);
}

}  // namespace

LiveControls::LiveControls(Engine& engine, LiveLoop& live)
    : _engine(engine),
      _keyboard(std::make_unique<KeyboardMouseSource>()),
      _gamepads(std::make_unique<GamepadSource>()),
      _touch(std::make_unique<TouchControls>()),
      _pointer(std::make_unique<UiPointer>()),
      _focus(std::make_unique<UiFocus>()) {
    if (Input* input = engine.GetSystem<Input>()) {
        input->AddSource(*_keyboard);
        input->AddSource(*_gamepads);
        input->AddSource(*_touch);
    }
    _gamepads->OpenAttached();
    const Vec2 size = live.window().DrawableSize();
    Screen::SetSize(size);
    // Each event goes to the first taker: a finger on a touch control is not also a click, and a
    // press on a menu button is not also an attack.
    // A desktop session starts with the keyboard and mouse until something else is used.
    if (Input* input = engine.GetSystem<Input>())
        input->NoteDeviceUsed(InputDevice::KeyboardMouse);
    live.AddEventHandler([this](const SDL_Event& event) {
        if (const auto device = DeviceOf(event))
            if (Input* input = _engine.GetSystem<Input>())
                input->NoteDeviceUsed(*device);
        _gamepads->HandleEvent(event);
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN)
            _focus->Clear();
        if (IsMenuKey(event) && !FightHasTheKeys() && _focus->HandleEvent(event))
            return;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
            TogglePause();
        if (_touch->HandleEvent(event))
            return;
        if (_pointer->HandleEvent(event))
            return;
        _keyboard->HandleEvent(event);
    });
    live.AddFrameHandler([this] { HoldMouseForTurning(); });
    live.renderer().SetViewProvider(MainCameraView);
    _pauseHandler = Application::AddPauseHandler([](bool paused) { AudioListener::pause = paused; });
}

void LiveControls::HoldMouseForTurning() {
    const Input* input = _engine.GetSystem<Input>();
    const bool hold = FightHasTheKeys() && input && input->lastDevice() == InputDevice::KeyboardMouse;
    if (hold == _mouseHeld)
        return;
    _mouseHeld = hold;
    SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
}

LiveControls::~LiveControls() {
    Application::RemovePauseHandler(_pauseHandler);
    if (Input* input = _engine.GetSystem<Input>()) {
        input->RemoveSource(*_keyboard);
        input->RemoveSource(*_gamepads);
        input->RemoveSource(*_touch);
    }
}

}  // namespace ff

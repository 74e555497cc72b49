/*
 * Collects controller events into per-controller slots and merges those slots into the input frame
 * on each poll. Events change a slot's held keys, fresh presses and raw stick values; Poll reads
 * them, turns the sticks into axes and clears only the fresh presses. Slots are keyed by SDL's
 * instance id and claimed by whichever comes first, an opened controller or an event from it. A
 * slot owns its SDL handle, if it has one, until removal or destruction closes it.
 */
#include "platform/input/GamepadSource.h"

#include <SDL2/SDL.h>

#include "platform/input/GamepadMapping.h"
#include "platform/log/Log.h"

namespace ff {

GamepadSource::~GamepadSource() {
    for (Pad& pad : _pads)
        if (pad.handle)
            SDL_GameControllerClose(pad.handle);
}

void GamepadSource::OpenAttached() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            Open(i);
}

void GamepadSource::Open(int deviceIndex) {
    // A device index can shift as controllers come and go, while the instance id stays with one
    // connection, so slots are matched by id. It is negative when the index is no longer valid.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0)
        return;
    // A controller can be reported both by OpenAttached and by an added event; opening it twice
    // would take a second SDL reference that the single close never returns. A slot without a
    // handle, made by events alone, passes and gets one.
    for (const Pad& pad : _pads)
        if (pad.used && pad.id == id && pad.handle)
            return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Write(std::string("gamepad: cannot open controller: ") + SDL_GetError());
        return;
    }
    Pad* pad = PadFor(id);
    // With all kMaxPads slots taken by other controllers, the handle has no owner and must be
    // closed here.
    if (!pad) {
        SDL_GameControllerClose(handle);
        return;
    }
    pad->handle = handle;
    Log::Write(std::string("gamepad: opened ") +
               (SDL_GameControllerName(handle) ? SDL_GameControllerName(handle) : "controller"));
}

GamepadSource::Pad* GamepadSource::PadFor(SDL_JoystickID id) {
    for (Pad& pad : _pads)
        if (pad.used && pad.id == id)
            return &pad;
    // Searched only after no slot matched, so one controller can't occupy two slots.
    for (Pad& pad : _pads)
        if (!pad.used) {
            pad = Pad{};
            pad.used = true;
            pad.id = id;
            return &pad;
        }
    return nullptr;
}

void GamepadSource::Remove(SDL_JoystickID id) {
    for (Pad& pad : _pads) {
        if (!pad.used || pad.id != id)
            continue;
        if (pad.handle)
            SDL_GameControllerClose(pad.handle);
        // Resetting the slot drops its held keys and stick values along with the handle, so
        // nothing stays pressed, and frees it for another controller.
        pad = Pad{};
    }
}

void GamepadSource::SetKey(Pad& pad, KeyCode key, bool down) {
    if (key == KeyCode::None)
        return;
    const auto bit = static_cast<size_t>(key);
    pad.held.set(bit, down);
    // A release leaves this bit alone, so a press and release between two polls still reaches one
    // frame.
    if (down)
        pad.pressed.set(bit);
}

bool GamepadSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = PadFor(event.cbutton.which)) {
                const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
                SetKey(*pad, GamepadMapping::ButtonCode(button), event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = PadFor(event.caxis.which)) {
                const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
                if (axis == SDL_CONTROLLER_AXIS_LEFTX)
                    pad->stickX = event.caxis.value;
                else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
                    pad->stickY = event.caxis.value;
                else if (axis == SDL_CONTROLLER_AXIS_RIGHTX)
                    pad->lookX = event.caxis.value;
                else if (axis == SDL_CONTROLLER_AXIS_RIGHTY)
                    pad->lookY = event.caxis.value;
                else
                    SetKey(*pad, GamepadMapping::TriggerCode(axis),
                           GamepadMapping::TriggerPressed(event.caxis.value));
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added controller `which` is a device index; for a removed one it is the
            // instance id.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
                Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which);
            return true;
        default:
            return false;
    }
}

void GamepadSource::Poll(InputFrame& frame) {
    for (Pad& pad : _pads) {
        if (!pad.used)
            continue;
        frame.held |= pad.held | pad.pressed;
        pad.pressed.reset();
        // Several pads add up here, so the sum can exceed 1 until Input::BeginFrame clamps it.
        frame.move += GamepadMapping::StickToMove(pad.stickX, pad.stickY);
        frame.lookStick += GamepadMapping::StickToMove(pad.lookX, pad.lookY);
    }
}

int GamepadSource::connectedCount() const {
    int count = 0;
    for (const Pad& pad : _pads) count += pad.used ? 1 : 0;
    return count;
}

}  // namespace ff

#pragma once
// The input source behind the on-screen touch controls. It tracks each finger and the mouse
// separately: one that goes down on a TouchButton holds the key of whichever touch button it is
// over until it lifts; one that goes down on a VirtualJoystick drags that stick until it lifts.
// A finger that goes down elsewhere acts as the primary pointer (mouse button 0 and the pointer
// position), as a touch does on a phone. Positions are screen pixels, y up from the bottom.
#include <SDL2/SDL_events.h>

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/input/InputSource.h"
#include "platform/scene/Ref.h"

namespace ff {

class TouchButton;
class VirtualJoystick;

class TouchControls : public InputSource {
public:
    // Finger events, and mouse events that are not synthesized from touches. Returns whether
    // the event belongs to a touch control (a press on one, or a move or release of a pointer
    // that pressed one); other events are for the rest of the UI and the keyboard and mouse.
    bool HandleEvent(const SDL_Event& event);

    // The same, for one pointer: the mouse is kMousePointer, fingers use their own ids.
    bool PointerDown(std::int64_t pointer, Vec2 screenPoint);
    bool PointerMove(std::int64_t pointer, Vec2 screenPoint);
    bool PointerUp(std::int64_t pointer);
    // Lifts every pointer (the window lost focus, the scene changed).
    void ReleaseAll();

    void Poll(InputFrame& frame) override;

    static constexpr std::int64_t kMousePointer = -1;
    static constexpr int kMaxPointers = 10;

private:
    // What a pointer went down on decides what it does until it lifts.
    enum class Role { Primary, Buttons, Stick };
    struct Pointer {
        bool down = false;
        std::int64_t id = 0;
        Vec2 position{0};
        Role role = Role::Primary;
        // For Role::Buttons, the touch button under the pointer now (if any).
        Ref<TouchButton> button;
        Ref<VirtualJoystick> joystick;
    };
    Pointer* Find(std::int64_t id);
    static TouchButton* ButtonAt(Vec2 screenPoint);
    static VirtualJoystick* JoystickAt(Vec2 screenPoint);
    void Tap(int keyCode);

    std::array<Pointer, kMaxPointers> _pointers;
    // Keys pressed since the last poll, so a tap shorter than a frame still shows for one frame.
    std::bitset<kKeyCodeLimit> _tapped;
    // Where the latest primary touch went down, for a tap that lifted before the frame began.
    Vec2 _tapPosition{0};
    bool _primaryTapped = false;
};

}  // namespace ff

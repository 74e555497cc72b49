/*
 * Closes a loop around the engine's frame: EndFrame reads the situation, gets an intent from the
 * brain and sets it on _hands, a scripted input source; the next BeginFrame turns changes of that
 * source's pointer into down and up calls on _pointer. A press therefore spans two decisions, one
 * that puts the pointer down and one that lifts it. While disabled, both hooks do nothing and the
 * source is detached from the input.
 */
#include "app/autoplay/Autoplay.h"

#include <limits>

#include "app/autoplay/MoveAxes.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavSystem.h"

namespace ff {

Autoplay& Autoplay::Attach(Engine& engine) {
    if (auto* existing = engine.GetSystem<Autoplay>())
        return *existing;
    Input* input = engine.GetSystem<Input>();
    if (!input)
        input = &engine.AddSystem<Input>();
    return engine.AddSystem<Autoplay>(*input);
}

Autoplay::Autoplay(Input& input) : _input(input) {}

Autoplay::~Autoplay() {
    // The engine may have taken its input system down first.
    if (Input::Current() == &_input)
        _input.RemoveSource(_hands);
}

void Autoplay::SetEnabled(bool on) {
    if (on == _enabled)
        return;
    _enabled = on;
    _hands.ReleaseAll();
    _pressing = false;
    if (!on) {
        _input.RemoveSource(_hands);
        _pointer = UiPointer{};
        _pointerDown = false;
        return;
    }
    const int seed = Engine::Current().random().Range(0, std::numeric_limits<int>::max());
    // Switching on builds a new brain, so counters and memory from an earlier spell of play are
    // gone.
    _brain = std::make_unique<AutoplayBrain>(static_cast<std::uint64_t>(seed));
    _input.AddSource(_hands);
}

void Autoplay::BeginFrame() {
    if (!_enabled)
        return;
    // Only presses of its own: the window's mouse reaches the buttons through the live controls.
    const bool down = _hands.pointerDown() && _input.pointerDown();
    // Only changes are passed on: a pointer that stays down, or stays up, sends nothing.
    if (down && !_pointerDown)
        _pointer.PointerDown(kPointerId, _input.pointerPosition());
    if (!down && _pointerDown)
        _pointer.PointerUp(kPointerId, _input.pointerPosition());
    _pointerDown = down;
}

void Autoplay::EndFrame() {
    if (_enabled)
        Decide();
}

void Autoplay::Decide() {
    // A press lasts one frame: it goes up where it went down.
    if (_pressing) {
        _hands.SetPointer(_hands.pointer(), false);
        _pressing = false;
    }
    _reader.Read(_situation);
    NavSystem* nav = NavSystem::Current();
    // Without a navigation system the brain still decides, with a null mesh.
    const Intent intent = _brain->Decide(_situation, nav ? nav->mesh() : nullptr);
    _hands.SetMove(CameraRelativeAxes(intent.move, _situation.cameraForward));
    if (intent.tap)
        _hands.Tap(*intent.tap);
    if (intent.press) {
        _hands.SetPointer(*intent.press, true);
        _pressing = true;
    }
}

}  // namespace ff

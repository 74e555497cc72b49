#pragma once
// The autoplay player at work: while on, it reads the game after every frame, lets its brain
// decide, and moves its own input device for the next frame — the move axes relative to the main
// camera, the keys, and a pointer whose presses reach interface buttons the way a finger's do.
#include <cstdint>
#include <memory>

#include "app/autoplay/AutoplayBrain.h"
#include "app/autoplay/Situation.h"
#include "app/autoplay/SituationReader.h"
#include "platform/engine/EngineSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UiPointer.h"

namespace ff {

class Engine;
class Input;

class Autoplay : public EngineSystem {
public:
    // The pointer id its presses use: a finger of its own, never the mouse.
    static constexpr std::int64_t kPointerId = 0x4155544F;

    // The engine's autoplay system; added now, after an input system (added first if missing),
    // if the engine has none. It starts off.
    static Autoplay& Attach(Engine& engine);
    explicit Autoplay(Input& input);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // On: plays from the next frame with a brain seeded from the engine's random generator, so a
    // run is the same for the same seed. Off: lets go of every key and the pointer.
    void SetEnabled(bool on);
    bool enabled() const { return _enabled; }

    // Presses and releases reach the interface here, after the input sources were polled.
    void BeginFrame() override;
    // Decides the next frame's input from the state this frame ended in.
    void EndFrame() override;

    // The counters of the brain playing now (or last), zero before the first.
    AutoplayCounters counters() const { return _brain ? _brain->counters() : AutoplayCounters{}; }
    const Situation& situation() const { return _situation; }

private:
    void Decide();

    Input& _input;
    ScriptedInput _hands;
    UiPointer _pointer;
    SituationReader _reader;
    Situation _situation;
    std::unique_ptr<AutoplayBrain> _brain;
    bool _enabled = false;
    bool _pressing = false;
    bool _pointerDown = false;
};

}  // namespace ff

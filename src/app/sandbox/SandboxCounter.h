#pragma once
// The sandbox's counter: shows a number on a label and changes it from buttons, delayed and
// repeating calls and a timed sequence, so the engine core can be tried through the driver.
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace ff {

class SandboxCounter : public Component {
    FF_TYPE(SandboxCounter, Component)
public:
    static void Describe(TypeBuilder<SandboxCounter>& t);

    void Start() override;
    void Increment();
    void Add(int amount);
    // Adds one every `period` seconds of game time until StopTicking.
    void StartTicking(float period);
    void StopTicking();
    // Counts down from `countdownFrom` to 0, one step per real second, then calls onCountdownDone.
    void StartCountdown();

    int count = 0;
    int countdownFrom = 3;
    int countdownValue = 0;
    Ref<Text> label;
    Hook onCountdownDone;

private:
    Sequence Countdown();
    void Show();
};

}  // namespace ff

/*
 * Keeps a number and shows it on an optional label. Increment goes through Add, which changes the
 * count and refreshes the label; ticking repeats Increment by its name. The countdown runs as a
 * sequence with its own value and writes to the same label, leaving count as it was.
 */
#include "app/sandbox/SandboxCounter.h"

#include <string>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SandboxCounter)

void SandboxCounter::Describe(TypeBuilder<SandboxCounter>& t) {
    t.Field("count", &SandboxCounter::count);
    t.Field("countdownFrom", &SandboxCounter::countdownFrom);
    t.Field("label", &SandboxCounter::label);
    t.Field("onCountdownDone", &SandboxCounter::onCountdownDone);
    t.Property("countdownValue", [](SandboxCounter& c) { return c.countdownValue; });
    t.Operation("Increment", &SandboxCounter::Increment);
    t.Operation("Add", &SandboxCounter::Add);
    t.Operation("StartTicking", &SandboxCounter::StartTicking);
    t.Operation("StopTicking", &SandboxCounter::StopTicking);
    t.Operation("StartCountdown", &SandboxCounter::StartCountdown);
}

void SandboxCounter::Start() {
    Show();
}

void SandboxCounter::Increment() {
    Add(1);
}

void SandboxCounter::Add(int amount) {
    count += amount;
    Show();
}

void SandboxCounter::StartTicking(float period) {
    // The first tick comes after a full period: with 2 the count rises at 2, 4 and 6 seconds.
    // StopTicking cancels by the same name, so the two strings must stay equal.
    CallRepeating("Increment", period, period);
}

void SandboxCounter::StopTicking() {
    CancelCalls("Increment");
}

void SandboxCounter::StartCountdown() {
    StartSequence(Countdown());
}

Sequence SandboxCounter::Countdown() {
    // From 3 the label shows 3, 2 and 1 for a real second each, then 0, and the hook is called. A
    // start of 0 or less skips the loop and finishes without waiting.
    for (countdownValue = countdownFrom; countdownValue > 0; --countdownValue) {
        if (label)
            label->text = std::to_string(countdownValue);
        co_await WaitRealSeconds{1};
    }
    if (label)
        label->text = "0";
    onCountdownDone.Invoke();
}

void SandboxCounter::Show() {
    if (label)
        label->text = std::to_string(count);
}

}  // namespace ff

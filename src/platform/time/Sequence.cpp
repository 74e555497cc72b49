/*
 * Each co_await in a sequence stores a Wait in its promise and suspends; whoever drives the
 * sequence reads the wait of the innermost one and calls Resume when it is over.
 */
#include "platform/time/Sequence.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace ff {
namespace {

Sequence::Wait BeginWait(Sequence::Wait::Kind kind, double length) {
    const Clock* clock = Clock::Current();
    Sequence::Wait wait;
    wait.kind = kind;
    if (!clock)
        return wait;
    wait.frame = clock->frameCount();
    // At game time 10.0 a wait of 0.5 ends at 10.5.
    if (kind == Sequence::Wait::Kind::Game)
        wait.until = clock->time() + length;
    if (kind == Sequence::Wait::Kind::Real)
        wait.until = clock->realTime() + length;
    return wait;
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Since nothing escapes, the coroutine still reaches its
        // final suspend, and an outer sequence goes on as if the nested one had ended.
        throw;
    } catch (const std::exception& e) {
        Log::Write(std::string("sequence stopped by an error: ") + e.what());
    } catch (...) {
        Log::Write("sequence stopped by an unknown error");
    }
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = BeginWait(Wait::Kind::Game, w.seconds);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
    wait = BeginWait(Wait::Kind::Real, w.seconds);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wait = BeginWait(Wait::Kind::Frame, 0);
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wait = BeginWait(Wait::Kind::Until, 0);
    // Set after BeginWait, whose result replaces the whole wait.
    wait.condition = std::move(w.condition);
    return {};
}

Sequence::Handle Sequence::Leaf() const {
    Handle leaf = _handle;
    while (leaf && leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

// Resuming the outer handle instead would run it past a nested sequence that is still waiting.
void Sequence::Resume() {
    if (Handle leaf = Leaf(); leaf && !leaf.done())
        leaf.resume();
}

}  // namespace ff

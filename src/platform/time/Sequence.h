#pragma once
// Timed sequences: coroutines that wait in game seconds, real seconds or frames. A function
// returning Sequence is started with Component::StartSequence, runs at once up to its first
// wait, and resumes at the first frame at or after the wait's end.
//
//   Sequence RevealStars() {
//       co_await WaitRealSeconds{0.7};
//       stars[0]->SetActive(true);
//   }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace ff {

using SequenceId = std::uint64_t;

struct WaitSeconds {
    double seconds;
};
struct WaitRealSeconds {
    double seconds;
};
struct NextFrame {};
// Resumes at the first frame in which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence {
public:
    struct Wait {
        enum class Kind { None, Game, Real, Frame, Until } kind = Kind::None;
        double until = 0;
        std::int64_t frame = 0;  // the frame in which the wait began
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    auto parent = self.promise().parent;
                    if (!parent)
                        return std::noop_coroutine();
                    parent.promise().child = nullptr;
                    return parent;
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        // A sequence's failure ends that sequence only; it is written to the debug log.
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        // Runs a nested sequence to its end before going on.
        auto await_transform(Sequence&& nested) {
            struct Nested {
                Sequence inner;
                bool await_ready() noexcept { return !inner._handle || inner._handle.done(); }
                bool await_suspend(std::coroutine_handle<promise_type> self) {
                    auto handle = inner._handle;
                    // Linked only once it waits: a nested sequence that finishes at once must not
                    // hand control back to us from its end, or we would run on (and free it)
                    // while still inside this call.
                    handle.resume();
                    if (handle.done())
                        return false;
                    handle.promise().parent = self;
                    self.promise().child = handle;
                    return true;
                }
                void await_resume() noexcept {}
            };
            return Nested{std::move(nested)};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : _handle(handle) {}
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool done() const { return !_handle || _handle.done(); }
    // The innermost running sequence: the one whose wait decides when to go on.
    Handle Leaf() const;
    void Resume();

private:
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

}  // namespace ff

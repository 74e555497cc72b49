#pragma once
// What an engine call that can fail gives back: its value, or one line saying why it failed.
//
//   Result<std::unique_ptr<Window>> opened = Window::Open(options);
//   if (!opened) return Failure("no window (" + opened.error() + ")");
//   std::unique_ptr<Window> window = std::move(opened).value();
//
// `Status` (= `Result<void>`) is the reply of a call that gives nothing back but can fail; a
// default-made one is a success, so such a call ends with `return {};`.
//
// The type is [[nodiscard]]: a call whose failure is dropped on the floor is a compile warning.
// Nothing here throws; reading the value of a failure is a programming error, caught by an assert.
#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace ff {

// The failing side of a Result of any type: `return Failure("why");` in a call giving a Result.
struct Failure {
    explicit Failure(std::string why) : reason(std::move(why)) {}
    std::string reason;
};

namespace detail {
// What error() reads on a success, so that a test comparing the text of a call that succeeded
// sees an empty text rather than undefined behaviour.
inline const std::string kNoError;
}  // namespace detail

template <typename T>
class [[nodiscard]] Result {
public:
    // From anything that makes a T, so that `return value;` works in a call giving a Result; explicit
    // where T's own conversion is, so that a raw pointer does not quietly become a unique_ptr.
    template <typename U = T, typename = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                                          !std::is_same_v<std::decay_t<U>, Result> &&
                                                          !std::is_same_v<std::decay_t<U>, Failure>>>
    explicit(!std::is_convertible_v<U&&, T>) Result(U&& value)
        : _state(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : _state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const noexcept { return _state.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & {
        assert(ok());
        return *std::get_if<0>(&_state);
    }
    const T& value() const& {
        assert(ok());
        return *std::get_if<0>(&_state);
    }
    T&& value() && {
        assert(ok());
        return std::move(*std::get_if<0>(&_state));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Why the call failed; empty on a success.
    const std::string& error() const noexcept {
        const Failure* failure = std::get_if<1>(&_state);
        return failure ? failure->reason : detail::kNoError;
    }

private:
    std::variant<T, Failure> _state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _failed(true), _reason(std::move(failure.reason)) {}

    bool ok() const noexcept { return !_failed; }
    explicit operator bool() const noexcept { return ok(); }

    // Why the call failed; empty on a success.
    const std::string& error() const noexcept { return _reason; }

private:
    bool _failed = false;
    std::string _reason;
};

using Status = Result<void>;

}  // namespace ff

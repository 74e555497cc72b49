#pragma once
// Ref<T>: a non-owning handle to a scene object or component that reads as empty once its target
// is destroyed. Owners hold the object itself; every other link is a Ref.
#include <memory>
#include <type_traits>

namespace ff {

// Shared between a target and the handles to it; the target clears it when it is destroyed.
struct Lifeline {
    bool alive = true;
};

// What a referable thing carries: its lifeline, created with it and cut when it dies.
class Referable {
public:
    Referable() : _lifeline(std::make_shared<Lifeline>()) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    bool IsAlive() const { return _lifeline->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return _lifeline; }

protected:
    ~Referable() { _lifeline->alive = false; }
    // Marks the target dead before its memory goes, so handles stop reading it at once.
    void CutLifeline() { _lifeline->alive = false; }

private:
    std::shared_ptr<Lifeline> _lifeline;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return _lifeline && _lifeline->alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset(T* target = nullptr) {
        _target = target;
        _lifeline = target ? target->lifeline() : nullptr;
    }

private:
    T* _target = nullptr;
    std::shared_ptr<Lifeline> _lifeline;
};

}  // namespace ff

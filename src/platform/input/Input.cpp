/*
 * Gathers all sources into one frame and derives key edges by comparing it with the frame before.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace ff {

Input::Input() {
    _current = this;
}

Input::~Input() {
    if (_current == this)
        _current = nullptr;
}

void Input::AddSource(InputSource& source) {
    // A source listed twice would have its axes counted twice.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void Input::RemoveSource(InputSource& source) {
    std::erase(_sources, &source);
}

void Input::BeginFrame() {
    const auto previous = _frame.held;
    InputFrame next;
    // Carried over so the pointer stays put when no source reports one.
    next.pointer = _frame.pointer;
    for (InputSource* source : _sources) source->Poll(next);
    next.move = glm::clamp(next.move, Vec2(-1), Vec2(1));
    next.lookStick = glm::clamp(next.lookStick, Vec2(-1), Vec2(1));
    // With F held before and only G now, G is down and F is up.
    _down = next.held & ~previous;
    _up = previous & ~next.held;
    _frame = next;
}

}  // namespace ff

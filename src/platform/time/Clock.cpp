#include "platform/time/Clock.h"

namespace ff {

void Clock::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _realTime += realDelta;
    const double scaled = realDelta * _timeScale;
    _deltaTime = static_cast<float>(scaled);
    _time += scaled;
    _fixedAccumulator += scaled;
}

int Clock::TakeFixedSteps(int maxSteps) {
    // A small tolerance so that 1/60 s frames with a 1/60 s step give exactly one step each.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (_fixedAccumulator + kTolerance >= _fixedDeltaTime && steps < maxSteps) {
        _fixedAccumulator -= _fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps && _fixedAccumulator > _fixedDeltaTime) _fixedAccumulator = 0;
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    return steps;
}

}  // namespace ff

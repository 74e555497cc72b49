#include "platform/time/Clock.h"

namespace ff {

void Clock::BeginFrame(double realDelta) {
    if (realDelta < 0)
        realDelta = 0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _realTime += realDelta;
    const double scaled = realDelta * _timeScale;
    _deltaTime = static_cast<float>(scaled);
    _time += scaled;
    _fixedAccumulator += scaled;
}

int Clock::TakeFixedSteps(int maxSteps) {
    // The step is a float, a little longer than the double frame lengths it is measured against
    // (1/60 s as a float exceeds 1/60 s by almost 1e-9 s, more after a few steps); the tolerance
    // covers that, so that N frames of 1/60 s at any time scale give exactly the steps they ask for.
    constexpr double kTolerance = 1e-6;
    int steps = 0;
    while (_fixedAccumulator + kTolerance >= _fixedDeltaTime && steps < maxSteps) {
        _fixedAccumulator -= _fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps && _fixedAccumulator > _fixedDeltaTime)
        _fixedAccumulator = 0;
    if (_fixedAccumulator < 0)
        _fixedAccumulator = 0;
    return steps;
}

}  // namespace ff

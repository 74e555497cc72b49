#include "platform/render/FramePacer.h"

#include <algorithm>

namespace ff {

FramePacer::FramePacer(double maxFramesPerSecond)
    : _period(maxFramesPerSecond > 0 ? 1.0 / maxFramesPerSecond : 0) {}

double FramePacer::WaitBefore(double now) const {
    return _nextStart < 0 ? 0 : std::max(0.0, _nextStart - now);
}

void FramePacer::FrameStarted(double now) {
    // On time: keep the cadence exact. Late: start the cadence again from now.
    _nextStart = (_nextStart >= 0 && now - _nextStart < _period) ? _nextStart + _period : now + _period;
}

}  // namespace ff

#pragma once
// Keeps the live loop from running faster than a frame-rate cap when vsync is off (or the
// driver ignores it): says how long to wait before starting the next frame. A frame that ran
// late is not paid back by rushing the following ones.
namespace ff {

class FramePacer {
public:
    explicit FramePacer(double maxFramesPerSecond);

    // Seconds to wait, at `now` (seconds on a steady clock), before the next frame starts;
    // call FrameStarted after the wait.
    double WaitBefore(double now) const;
    void FrameStarted(double now);

    double period() const { return _period; }

private:
    double _period;
    double _nextStart = -1;
};

}  // namespace ff

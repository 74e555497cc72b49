#pragma once
// Game time and real time for the frame in progress. Game time is real time multiplied by the
// time scale; a time scale of 0 stops it.
#include <cstdint>

namespace ff {

class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 1.0f / 60.0f;

    // Starts a frame that lasted `realDelta` seconds of real time.
    void BeginFrame(double realDelta);

    double time() const { return _time; }
    double realTime() const { return _realTime; }
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    std::int64_t frameCount() const { return _frameCount; }

    float timeScale() const { return _timeScale; }
    // Negative scales count as 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0 ? step : kDefaultFixedDeltaTime; }

    // How many fixed steps the game time of this frame asks for (at most maxSteps; the rest of
    // a long stall is dropped so the game does not spiral).
    int TakeFixedSteps(int maxSteps = 8);

    // The clock of the running engine, read by sequences when they begin a wait.
    static const Clock* Current() { return _current; }
    static void SetCurrent(const Clock* clock) { _current = clock; }

private:
    double _time = 0;
    double _realTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    double _fixedAccumulator = 0;
    std::int64_t _frameCount = 0;
    static inline const Clock* _current = nullptr;
};

}  // namespace ff

/*
 * Turns the real time since the last Play into an opacity and a scale. Activation calls Play,
 * which only stores a start time; Alpha and Scale work everything out afresh from that, so nothing
 * needs a per-frame update. AlphaAt and ScaleAt take the time as an argument and read no clock.
 */
#include "platform/render/PanelAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {
namespace {

// Overshoots a little before settling, which reads as a "pop" rather than a zoom.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

// A zero or negative duration counts as already finished, which also avoids dividing by zero.
float Progress(double elapsed, float seconds) {
    if (seconds <= 0)
        return 1;
    return static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
}

}  // namespace

FF_REGISTER_TYPE(PanelAnimation)

void PanelAnimation::Describe(TypeBuilder<PanelAnimation>& t) {
    t.Field("fadeSeconds", &PanelAnimation::fadeSeconds);
    t.Field("popFrom", &PanelAnimation::popFrom);
    t.Field("popSeconds", &PanelAnimation::popSeconds);
    t.Field("pulseAmount", &PanelAnimation::pulseAmount);
    t.Field("pulseRate", &PanelAnimation::pulseRate);
    t.Operation("Play", &PanelAnimation::Play);
}

void PanelAnimation::OnActivate() {
    Play();
}

void PanelAnimation::Play() {
    Engine* engine = Engine::TryCurrent();
    _startedAt = engine ? engine->clock().realTime() : 0;
}

double PanelAnimation::Elapsed() const {
    Engine* engine = Engine::TryCurrent();
    // Never played, or no engine to ask: a huge time makes the entrance read as finished, so the
    // panel shows fully opaque.
    if (_startedAt < 0 || !engine)
        return 1e9;
    return engine->clock().realTime() - _startedAt;
}

float PanelAnimation::AlphaAt(double elapsed) const {
    return Progress(elapsed, fadeSeconds);
}

float PanelAnimation::ScaleAt(double elapsed) const {
    const float t = Progress(elapsed, popSeconds);
    // The easing peaks near 1.1, so a pop from 0.85 swells to about 1.015 before settling at 1.
    const float pop = popFrom + (1 - popFrom) * EaseOutBack(t);
    if (pulseAmount <= 0 || t < 1)
        return pop;
    constexpr double kTurn = 6.283185307179586;
    // Counted from the pop's end, where the cosine is 1 and the beat 0, so the pulse starts
    // without a jump.
    const double beat = 0.5 * (1 - std::cos(kTurn * pulseRate * (elapsed - popSeconds)));
    return pop * (1 + pulseAmount * static_cast<float>(beat));
}

float PanelAnimation::Alpha() const {
    return AlphaAt(Elapsed());
}
float PanelAnimation::Scale() const {
    return ScaleAt(Elapsed());
}

}  // namespace ff

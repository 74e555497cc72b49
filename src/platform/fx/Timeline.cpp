/*
 * Checks a loaded cut-scene and prepares it for playback: tracks and signals are validated, the
 * latest time among them is found, and from it or the authored duration comes the length. Problems
 * are reported through the ReadContext, with path scopes naming the place.
 */
#include "platform/fx/Timeline.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(TimelineSignal)
FF_REGISTER_TYPE(Timeline)

void TimelineSignal::Describe(TypeBuilder<TimelineSignal>& t) {
    t.Field("time", &TimelineSignal::time);
    t.Field("name", &TimelineSignal::name);
}

void Timeline::Describe(TypeBuilder<Timeline>& t) {
    t.Field("duration", &Timeline::duration);
    t.Field("tracks", &Timeline::tracks);
    t.Field("signals", &Timeline::signals);
}

void Timeline::OnLoaded(ReadContext& c) {
    float last = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        PathScope group(c, "tracks");
        PathScope at(c, i);
        const ClipProperty p = tracks[i].property;
        if (p != ClipProperty::Active && p != ClipProperty::LocalPosition &&
            p != ClipProperty::LocalRotation && p != ClipProperty::LocalScale) {
            PathScope property(c, "property");
            c.Fail("a cut-scene track animates Active, LocalPosition, LocalRotation or LocalScale");
        }
        tracks[i].Prepare(c);
        // Must follow Prepare: it takes the last key as the latest and needs at least one key.
        last = std::max(last, tracks[i].keys.back().time);
    }
    for (size_t i = 0; i < signals.size(); ++i) {
        PathScope group(c, "signals");
        PathScope at(c, i);
        if (signals[i].name.empty())
            c.Fail("a signal needs a name");
        if (signals[i].time < 0)
            c.Fail("a signal's time cannot be negative");
        last = std::max(last, signals[i].time);
    }
    if (duration < 0) {
        PathScope at(c, "duration");
        c.Fail("a cut-scene's duration cannot be negative");
    }
    // The small tolerance absorbs rounding: with a duration of 2, a key at 2.00005 still passes.
    if (duration > 0 && last > duration + 1e-4f)
        c.Fail("a key or signal lies after the cut-scene's duration");
    _length = duration > 0 ? duration : last;
    // Stable, so signals with equal times keep their authored order, which is also the order they
    // fire in.
    std::stable_sort(signals.begin(), signals.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
}

}  // namespace ff

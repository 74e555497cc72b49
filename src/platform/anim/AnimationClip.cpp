/*
 * Checks a loaded clip and works out its duration. OnLoaded prepares each track, finds the latest
 * key or event, compares it with the authored length and finally puts the events in time order for
 * the animator to walk.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AnimationClip)

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
    t.Field("tracks", &AnimationClip::tracks);
    t.Field("events", &AnimationClip::events);
}

void AnimationClip::OnLoaded(ReadContext& c) {
    if (length < 0) {
        PathScope at(c, "length");
        c.Fail("a clip's length cannot be negative");
    }
    float last = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        // The scopes name the list and the index while an element is checked, so a failure points
        // at its place in the content.
        PathScope group(c, "tracks");
        PathScope at(c, i);
        ClipTrack& track = tracks[i];
        if (track.property == ClipProperty::RootMotion && !track.path.empty())
            c.Fail("a root-motion track belongs to the animator's object: its path must be empty");
        if (!track.path.empty() && track.path.front() == '/')
            c.Fail("a track's path is relative to the animator's object: \"" + track.path + "\"");
        track.Prepare(c);
        last = std::max(last, tracks[i].keys.back().time);
    }
    for (size_t i = 0; i < events.size(); ++i) {
        PathScope group(c, "events");
        PathScope at(c, i);
        if (events[i].function.empty())
            c.Fail("an event needs a \"function\"");
        if (events[i].time < 0)
            c.Fail("an event's time cannot be negative");
        last = std::max(last, events[i].time);
    }
    // The small tolerance lets rounding in authored times pass: with a length of 1, a key at
    // 1.00005 is accepted. A length of 0 counts as not authored and is not checked.
    if (length > 0 && last > length + 1e-4f)
        c.Fail("a key or event lies after the clip's length");
    _duration = length > 0 ? length : last;
    // Sorted after the checks, so that the indices reported there are the authored ones. The
    // stable sort keeps events with equal times in their authored order, which is the order they
    // fire in.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace ff

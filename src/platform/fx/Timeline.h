#pragma once
// An authored cut-scene: keyed tracks that switch objects on and off and move them (cameras are
// objects too), and named signals at set times. The asset cannot name scene hooks, so a
// TimelinePlayer binds each signal name to a hook.
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace ff {

struct TimelineSignal {
    FF_RECORD(TimelineSignal)
public:
    static void Describe(TypeBuilder<TimelineSignal>& t);

    float time = 0;  // seconds
    std::string name;
};

class Timeline : public Asset {
    FF_TYPE(Timeline, Asset)
public:
    static void Describe(TypeBuilder<Timeline>& t);
    void OnLoaded(ReadContext& context) override;

    // Seconds; the authored length, or the last key or signal time when none is authored.
    float length() const { return _length; }

    float duration = 0;
    // Paths are relative to the player's object ("" is that object) or start at a scene root
    // ("/Cameras/Intro"); properties are Active, LocalPosition, LocalRotation and LocalScale.
    std::vector<ClipTrack> tracks;
    std::vector<TimelineSignal> signals;  // kept sorted by time

private:
    float _length = 0;
};

}  // namespace ff

#pragma once
// A clip authored as content: keyframed tracks on bones and properties of the animator's object
// and its children, plus events that call operations on the animator's object at set times.
#include <vector>

#include "platform/anim/ClipEvent.h"
#include "platform/anim/ClipTrack.h"
#include "platform/content/Asset.h"

namespace ff {

class AnimationClip : public Asset {
    FF_TYPE(AnimationClip, Asset)
public:
    static void Describe(TypeBuilder<AnimationClip>& t);
    void OnLoaded(ReadContext& context) override;

    // Seconds; the authored length, or the last key or event time when none is authored.
    float duration() const { return _duration; }

    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // kept sorted by time

private:
    float _duration = 0;
};

}  // namespace ff

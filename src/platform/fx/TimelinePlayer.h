#pragma once
// Plays a cut-scene timeline in game time on its object: applies the tracks, runs the hook bound
// to each signal as its time passes, and runs onFinished once at the end.
#include <memory>
#include <string>
#include <vector>

#include "platform/fx/Timeline.h"
#include "platform/scene/Component.h"

namespace ff {

// Which hook a named signal of the timeline runs.
struct SignalBinding {
    FF_RECORD(SignalBinding)
public:
    static void Describe(TypeBuilder<SignalBinding>& t);

    std::string name;
    Hook hook;
};

class TimelinePlayer : public Component {
    FF_TYPE(TimelinePlayer, Component)
public:
    static void Describe(TypeBuilder<TimelinePlayer>& t);

    // From the start; binds the tracks' targets (a missing one is logged and its track skipped).
    void Play();
    // Stops where it is, without the end hook.
    void Stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    float time() const { return _time; }

    void OnActivate() override;
    void Update() override;

    std::shared_ptr<Timeline> timeline;
    bool playOnAwake = true;
    std::vector<SignalBinding> signals;
    Hook onFinished;

private:
    void Bind();
    void Apply(float time);
    void FireSignals(float from, float to);

    std::vector<Ref<SceneObject>> _targets;  // per track; empty when the target is missing
    std::vector<int> _signalHooks;           // per timeline signal: index into signals or -1
    bool _playing = false;
    bool _fresh = false;
    float _time = 0;
};

}  // namespace ff

/*
 * Plays a Timeline on scene objects. Play resolves track paths and signal names once through Bind
 * and applies the pose at time 0; each Update then advances the clock, applies the tracks, fires
 * the signals passed over, and reports the end. Objects are moved before hooks run, so a hook sees
 * the pose of the current time.
 */
#include "platform/fx/TimelinePlayer.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ff {

FF_REGISTER_TYPE(SignalBinding)
FF_REGISTER_TYPE(TimelinePlayer)

void SignalBinding::Describe(TypeBuilder<SignalBinding>& t) {
    t.Field("name", &SignalBinding::name);
    t.Field("hook", &SignalBinding::hook);
}

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
    t.Field("timeline", &TimelinePlayer::timeline);
    t.Field("playOnAwake", &TimelinePlayer::playOnAwake);
    t.Field("signals", &TimelinePlayer::signals);
    t.Field("onFinished", &TimelinePlayer::onFinished);
    t.Property("time", &TimelinePlayer::time);
    t.Property("isPlaying", &TimelinePlayer::isPlaying);
    t.Operation("Play", &TimelinePlayer::Play);
    t.Operation("Stop", &TimelinePlayer::Stop);
}

void TimelinePlayer::OnActivate() {
    // An object switched back on in the middle of a cut-scene carries on instead of starting over.
    if (playOnAwake && !_playing)
        Play();
}

// Both lists run parallel to the timeline's tracks and signals, so a missing object or hook still
// takes a slot, as an empty reference or -1.
void TimelinePlayer::Bind() {
    _targets.clear();
    _signalHooks.clear();
    for (const auto& track : timeline->tracks) {
        SceneObject* target = track.path.empty()          ? &object()
                              : track.path.front() == '/' ? Engine::Current().scenes().FindObject(track.path)
                                                          : object().Find(track.path);
        if (!target)
            Log::Write("cut-scene " + timeline->path() + ": no object \"" + track.path + "\" for " +
                       object().Path() + "; its track is skipped");
        _targets.emplace_back(target);
    }
    for (const auto& signal : timeline->signals) {
        int bound = -1;
        // There is no early exit, so the last binding wins when a name occurs twice.
        for (size_t i = 0; i < signals.size(); ++i)
            if (signals[i].name == signal.name)
                bound = static_cast<int>(i);
        if (bound < 0)
            Log::Write("cut-scene " + timeline->path() + " on " + object().Path() +
                       ": no hook for signal \"" + signal.name + "\"");
        _signalHooks.push_back(bound);
    }
}

void TimelinePlayer::Play() {
    if (!timeline)
        return;
    Bind();
    _playing = true;
    _fresh = true;
    _time = 0;
    Apply(0);
}

void TimelinePlayer::Apply(float time) {
    for (size_t i = 0; i < timeline->tracks.size(); ++i) {
        SceneObject* target = _targets[i].Get();
        if (!target)
            continue;
        const ClipTrack& track = timeline->tracks[i];
        const Vec4 v = track.Sample(time);
        Transform& tr = target->transform();
        switch (track.property) {
            case ClipProperty::LocalPosition:
                tr.SetLocalPosition(Vec3(v));
                break;
            case ClipProperty::LocalRotation:
                // Samples hold x, y, z, w, while the Quat constructor takes w first.
                tr.SetLocalRotation(Quat(v.w, v.x, v.y, v.z));
                break;
            case ClipProperty::LocalScale:
                tr.SetLocalScale(Vec3(v));
                break;
            case ClipProperty::Active:
                // Sampled values count as on from 0.5 upward, and SetActive is called only on a
                // change.
                if (target->activeSelf() != (v.x >= 0.5f))
                    target->SetActive(v.x >= 0.5f);
                break;
            default:
                break;
        }
    }
}

void TimelinePlayer::FireSignals(float from, float to) {
    const auto& authored = timeline->signals;
    // _playing is tested again each time because a hook may stop the player, and the remaining
    // signals must then stay silent.
    for (size_t i = 0; i < authored.size() && _playing; ++i) {
        const float at = authored[i].time;
        // The start is excluded and the end included, so a signal at 0.5 fires in the step from
        // 0.48 to 0.5 and not again in the next. The first step includes its start too, or signals
        // at time 0 would be lost.
        if ((at > from || (_fresh && at >= from)) && at <= to && _signalHooks[i] >= 0)
            signals[static_cast<size_t>(_signalHooks[i])].hook.Invoke();
    }
}

void TimelinePlayer::Update() {
    if (!_playing || !timeline)
        return;
    const float from = _time;
    const float length = timeline->length();
    // Clamped to the length, so the last step lands exactly on the end pose.
    _time = std::min(length, _time + Engine::Current().clock().deltaTime());
    Apply(_time);
    FireSignals(from, _time);
    _fresh = false;
    if (_playing && _time >= length) {
        // Cleared before the hook runs, so that an onFinished hook can call Play again without its
        // new state being overwritten.
        _playing = false;
        onFinished.Invoke();
    }
}

}  // namespace ff

/*
 * Plays a controller's states on an object and its children. Bind turns each clip track into a
 * channel, a target property shared by the states that animate it. Evaluate then advances time,
 * fires events, applies root motion, checks transitions, samples the playing states into the
 * channels and writes the channels out. During a fade two states are sampled and blended. Each
 * state entry raises _generation, which tells code further up the call chain that an event or hook
 * has switched the state. Look-at is added after that pose and taken off again at the start of the
 * next Evaluate.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/Hook.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(LookAtRig)
FF_REGISTER_TYPE(Animator)

namespace {

// Limits how far past its first loop FireEvents goes in one call. A clip of 0.001 seconds advanced
// by a whole second would otherwise walk about a thousand loops.
constexpr int kMaxLoopsPerFrame = 64;

// The quaternion's constructor takes w first, while the vector form keeps w last.
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 ToVec(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}
Vec4 ToVec(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}
Color ToColor(const Vec4& v) {
    return Color{v.x, v.y, v.z, v.w};
}

// Returns a pointer into the component so that callers can read or write the colour in place. Null
// input and other component types give null.
Color* ColorOf(Component* ui) {
    if (auto* image = dynamic_cast<Image*>(ui))
        return &image->color;
    if (auto* text = dynamic_cast<Text*>(ui))
        return &text->color;
    return nullptr;
}

// Numbers blend linearly, so a scale going from 1 to 2 is 1.25 at w = 0.25. Rotations need their
// own blend, and an active flag has nothing in between, so it switches halfway.
Vec4 Blend(ClipProperty property, const Vec4& from, const Vec4& to, float w) {
    if (property == ClipProperty::LocalRotation)
        return BlendRotation(from, to, w);
    if (property == ClipProperty::Active)
        return w < 0.5f ? from : to;
    return from + (to - from) * w;
}

}  // namespace

void LookAtRig::Describe(TypeBuilder<LookAtRig>& t) {
    t.Field("body", &LookAtRig::body);
    t.Field("head", &LookAtRig::head);
    t.Field("leftEye", &LookAtRig::leftEye);
    t.Field("rightEye", &LookAtRig::rightEye);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("lookAtRig", &Animator::lookAtRig);
    t.Property("CurrentState", [](Animator& a) { return std::string(a.currentStateName()); });
    t.Property("NormalizedTime", &Animator::currentNormalizedTime);
    t.Property("InTransition", [](Animator& a) { return a.IsInTransition(0); });
    // SetTrigger is overloaded for hashes and names; the cast picks the one that takes a name.
    t.Operation("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger));
    t.Operation("ResetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger));
}

void Animator::OnActivate() {
    // Starts over only when the object itself had gone inactive and the controller is still the
    // same one. With a different controller, EnsureBound below binds from scratch anyway.
    if (_deactivated && _bound == controller.get())
        Restart();
    _deactivated = false;
    EnsureBound();
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>())
        system->Add(*this);
}

void Animator::OnDeactivate() {
    // Only the object going inactive starts the animator over; disabling the component holds it.
    _deactivated = !object().activeInHierarchy();
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>())
        system->Remove(*this);
}

// --- parameters -------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(int hash, AnimatorParameterType type) {
    // Binds first so that a value set before the first Evaluate is kept; a later Bind would clear
    // the parameters and lose it.
    EnsureBound();
    // A matching hash with another type counts as not found. Setters then do nothing and getters
    // return false or 0.
    for (auto& p : _parameters)
        if (p.hash == hash)
            return p.type == type ? &p : nullptr;
    return nullptr;
}

// The trigger stays set until a transition consumes it, ResetTrigger clears it, or the parameters
// are reset by Restart or Bind.
void Animator::SetTrigger(int hash) {
    if (auto* p = FindParameter(hash, AnimatorParameterType::Trigger))
        p->b = true;
}
void Animator::ResetTrigger(int hash) {
    if (auto* p = FindParameter(hash, AnimatorParameterType::Trigger))
        p->b = false;
}
void Animator::SetBool(int hash, bool value) {
    if (auto* p = FindParameter(hash, AnimatorParameterType::Bool))
        p->b = value;
}
void Animator::SetInteger(int hash, int value) {
    if (auto* p = FindParameter(hash, AnimatorParameterType::Int))
        p->i = value;
}
void Animator::SetFloat(int hash, float value) {
    if (auto* p = FindParameter(hash, AnimatorParameterType::Float))
        p->f = value;
}
bool Animator::GetBool(int hash) {
    const auto* p = FindParameter(hash, AnimatorParameterType::Bool);
    return p && p->b;
}
int Animator::GetInteger(int hash) {
    const auto* p = FindParameter(hash, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
float Animator::GetFloat(int hash) {
    const auto* p = FindParameter(hash, AnimatorParameterType::Float);
    return p ? p->f : 0.f;
}
bool Animator::IsTriggerSet(int hash) {
    const auto* p = FindParameter(hash, AnimatorParameterType::Trigger);
    return p && p->b;
}

// --- binding ----------------------------------------------------------------------------------

void Animator::EnsureBound() {
    if (_bound != controller.get())
        Bind();
}

// Rebuilds everything that depends on the controller. It also runs when the controller has been
// cleared, and then leaves nothing to play.
void Animator::Bind() {
    _bound = controller.get();
    _parameters.clear();
    _channels.clear();
    _trackChannels.clear();
    _rootTracks.clear();
    _fading = false;
    _current = {};
    _previous = {};
    ++_generation;
    if (!_bound)
        return;
    // Copied in the controller's order, because the conditions' parameterIndex and Restart both
    // address this list by position.
    for (const auto& p : _bound->parameters)
        _parameters.push_back({p.hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    _trackChannels.resize(_bound->states.size());
    _rootTracks.assign(_bound->states.size(), -1);
    for (size_t s = 0; s < _bound->states.size(); ++s) {
        const AnimationClip* clip = _bound->states[s].clip.get();
        if (!clip)
            continue;
        // An entry is pushed for every track, skipped ones included, so that position t in the map
        // always means track t of the clip. SampleInto depends on that.
        for (size_t t = 0; t < clip->tracks.size(); ++t) {
            const int channel = BindTrack(*clip, clip->tracks[t]);
            if (channel == kRootTrack)
                _rootTracks[s] = static_cast<int>(t);
            _trackChannels[s].push_back(channel);
        }
    }
    BindLookAt();
    // Comes last because Enter runs state hooks, and these may already use the parameters. A
    // duration of 0 means no fade.
    Enter(_bound->defaultStateIndex(), 0);
}

// Resets parameters and state but keeps the channels. Binding again would record the pose the
// animation left behind as the rest pose.
void Animator::Restart() {
    if (!_bound)
        return;
    for (size_t i = 0; i < _parameters.size(); ++i) {
        const AnimatorParameter& p = _bound->parameters[i];
        _parameters[i] = {p.hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    _fading = false;
    _current = {};
    Enter(_bound->defaultStateIndex(), 0);
}

int Animator::BindTrack(const AnimationClip& clip, const ClipTrack& track) {
    if (track.property == ClipProperty::RootMotion)
        return kRootTrack;
    // States that animate the same property of the same object must share one channel. That is how
    // a fade finds both values to blend, and it keeps one state's write from replacing the
    // other's.
    for (size_t c = 0; c < _channels.size(); ++c)
        if (_channels[c].path == track.path && _channels[c].property == track.property)
            return static_cast<int>(c);
    SceneObject* target = track.path.empty() ? &object() : object().Find(track.path);
    if (!target) {
        Log::Write("animation clip " + clip.path() + ": no object \"" + track.path + "\" under " +
                   object().Path() + "; its " + std::string(EnumName(track.property)) + " track is skipped");
        return -1;
    }
    Channel channel;
    channel.object = target;
    channel.property = track.property;
    channel.path = track.path;
    const Transform& tr = target->transform();
    // The rest value is the property as it stands at binding time. ApplyChannels uses it for
    // whichever side of a fade does not animate the property.
    switch (track.property) {
        case ClipProperty::LocalPosition:
            channel.rest = Vec4(tr.localPosition(), 0);
            break;
        case ClipProperty::LocalRotation:
            channel.rest = ToVec(tr.localRotation());
            break;
        case ClipProperty::LocalScale:
            channel.rest = Vec4(tr.localScale(), 0);
            break;
        case ClipProperty::Active:
            channel.rest = Vec4(target->activeSelf() ? 1.f : 0.f);
            break;
        case ClipProperty::Color:
        case ClipProperty::Alpha:
        case ClipProperty::FillAmount: {
            Component* ui = target->GetComponent<Image>();
            // Colour and alpha can fall back to a Text; a fill amount exists only on an Image.
            if (!ui && track.property != ClipProperty::FillAmount)
                ui = target->GetComponent<Text>();
            if (!ui) {
                Log::Write("animation clip " + clip.path() + ": " + target->Path() + " has no " +
                           (track.property == ClipProperty::FillAmount ? "Image" : "Image or Text") +
                           " for its " + std::string(EnumName(track.property)) +
                           " track; the track is skipped");
                return -1;
            }
            channel.ui = ui;
            // The cast holds because a FillAmount track gets this far only with an Image.
            if (track.property == ClipProperty::FillAmount)
                channel.rest = Vec4(static_cast<Image*>(ui)->fillAmount);
            else if (track.property == ClipProperty::Alpha)
                channel.rest = Vec4(ColorOf(ui)->a);
            else
                channel.rest = ToVec(*ColorOf(ui));
            break;
        }
        case ClipProperty::RootMotion:
            break;
    }
    _channels.push_back(std::move(channel));
    return static_cast<int>(_channels.size() - 1);
}

void Animator::BindLookAt() {
    // The order body, head, left eye, right eye must match the weights in ApplyLookAt, which are
    // paired with the bones by index.
    const std::string* paths[4] = {&lookAtRig.body, &lookAtRig.head, &lookAtRig.leftEye, &lookAtRig.rightEye};
    for (int i = 0; i < 4; ++i) {
        _lookAtBones[i] = {};
        if (paths[i]->empty())
            continue;
        SceneObject* bone = object().Find(*paths[i]);
        if (!bone)
            Log::Write("animator on " + object().Path() + ": no look-at bone \"" + *paths[i] + "\"");
        // A bone that was not found is stored as null, and ApplyLookAt passes over it.
        _lookAtBones[i].bone = bone;
    }
}

// --- states -----------------------------------------------------------------------------------

int Animator::currentStateHash() const {
    return _bound && _current.state >= 0 ? _bound->states[static_cast<size_t>(_current.state)].hash : 0;
}

std::string_view Animator::currentStateName() const {
    return _bound && _current.state >= 0
               ? std::string_view(_bound->states[static_cast<size_t>(_current.state)].name)
               : std::string_view();
}

// The duration is a fraction of the length of the state being entered: 0.25 into a state of 2
// seconds fades for half a second. An unknown hash is logged and changes nothing.
void Animator::CrossFade(int stateHash, float normalizedDuration) {
    EnsureBound();
    const int state = _bound ? _bound->FindState(stateHash) : -1;
    if (state < 0) {
        Log::Write("animator on " + object().Path() + ": no state with hash " + std::to_string(stateHash) +
                   " to cross-fade to");
        return;
    }
    Enter(state, normalizedDuration);
}

void Animator::Enter(int state, float normalizedDuration) {
    const AnimatorState& entered = _bound->states[static_cast<size_t>(state)];
    const float seconds = std::max(0.f, normalizedDuration) * entered.length();
    // There must be a state to fade from, so the first entry after Bind or Restart is immediate.
    _fading = seconds > 0 && _current.state >= 0;
    if (_fading) {
        // If a fade was already running, its older state is dropped here and the new fade starts
        // from the state that was being faded in.
        _previous = _current;
        _fadeElapsed = 0;
        _fadeDuration = seconds;
    }
    _current = {state, 0, 0, true};
    // Raised before the hooks run, so an entry made from inside a hook gets a number of its own.
    ++_generation;
    for (const auto& hook : entered.hooks.hooks) {
        if (!hook)
            continue;
        // Caught for each hook separately, so that one failing hook does not keep the others from
        // running.
        try {
            hook->OnStateEnter(object());
        } catch (const std::exception& e) {
            Log::Write("state hook " + hook->Type().name + " on " + object().Path() + " failed: " + e.what());
        }
    }
}

// Time is counted in lengths of the state, and whole loops stay in it: 2.25 is a quarter into the
// third loop. A step of 0.1 seconds at speed 1 in a state of 2 seconds adds 0.05. Keeping
// previousTime gives events, root motion and exit times the span covered by this step.
void Animator::Advance(Playing& playing, float step) const {
    const AnimatorState& state = _bound->states[static_cast<size_t>(playing.state)];
    playing.previousTime = playing.time;
    playing.time += static_cast<double>(step) * state.speed / state.length();
}

bool Animator::Passes(const AnimatorTransition& transition) const {
    if (transition.hasExitTime) {
        const AnimatorState& state = _bound->states[static_cast<size_t>(_current.state)];
        const double exit = transition.exitTime;
        // A looping state offers an exit time below 1 once per loop. In other cases the exit time
        // is a point that only has to be reached, so 2.5 means two and a half loops.
        if (state.loops() && exit < 1) {
            // Shifting by the exit time turns passing it into passing a whole number. With exit
            // 0.75, going from 1.7 to 1.8 moves the floor from 0 to 1. The fresh case is for an
            // exit time of 0, which the first step starts on and so does not cross.
            const bool crossed =
                std::floor(_current.time - exit) > std::floor(_current.previousTime - exit) ||
                (_current.fresh && _current.time >= exit);
            if (!crossed)
                return false;
        } else if (_current.time < exit) {
            return false;
        }
    }
    // All conditions must hold. With an empty list the exit time alone decides, and without that
    // either the transition passes at once.
    for (const auto& condition : transition.conditions) {
        const Parameter& p = _parameters[static_cast<size_t>(condition.parameterIndex)];
        const float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If:
                holds = p.b;
                break;
            case ConditionMode::IfNot:
                holds = !p.b;
                break;
            // The threshold is cut to a whole number before comparing, so 2.9 is treated as 2.
            case ConditionMode::Equals:
                holds = p.i == static_cast<int>(condition.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = p.i != static_cast<int>(condition.threshold);
                break;
            case ConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = value < condition.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& transition) {
    // Triggers are cleared before Enter, so one that a state hook sets again on entry stays set.
    // Without consumeTriggers they remain available to later transitions.
    if (transition.consumeTriggers)
        for (const auto& condition : transition.conditions) {
            Parameter& p = _parameters[static_cast<size_t>(condition.parameterIndex)];
            if (p.type == AnimatorParameterType::Trigger)
                p.b = false;
        }
    Enter(transition.toIndex, transition.duration);
}

void Animator::CheckTransitions() {
    // Transitions from any state go before the current state's own, and within each list the first
    // that passes wins. At most one is taken per call.
    for (const auto& transition : _bound->anyStateTransitions) {
        // Without this, a condition that stays true would enter the same state again and again and
        // hold it at its start.
        if (transition.toIndex == _current.state && !transition.canTransitionToSelf)
            continue;
        if (Passes(transition))
            return Take(transition);
    }
    for (int index : _bound->states[static_cast<size_t>(_current.state)].transitions) {
        const AnimatorTransition& transition = _bound->transitions[static_cast<size_t>(index)];
        if (Passes(transition))
            return Take(transition);
    }
}

// --- events -----------------------------------------------------------------------------------

void Animator::Fire(const ClipEvent& event) {
    InvokeOnComponents(object(), event.function, event.arg.value);
}

void Animator::FireEvents(int generation) {
    const AnimatorState& state = _bound->states[static_cast<size_t>(_current.state)];
    const AnimationClip* clip = state.clip.get();
    // Time running backwards, as with a negative speed, fires no events.
    if (!clip || clip->events.empty() || _current.time < _current.previousTime)
        return;
    const double length = state.length();
    // The span is turned into seconds counted from the state's entry. With a length of 2, going
    // from 1.2 to 1.3 covers 2.4 to 2.6, which lies in loop 1, and an event at 0.5 falls at 2.5
    // and fires.
    const double from = _current.previousTime * length, to = _current.time * length;
    const bool fresh = _current.fresh;
    const bool loops = state.loops();
    const int firstLoop = loops ? static_cast<int>(std::floor(from / length)) : 0;
    const int lastLoop =
        loops ? std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerFrame) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const auto& event : clip->events) {
            const double at = loop * length + event.time;
            // The start is left out and the end included, so an event exactly on a frame's
            // boundary fires in one frame and not in both. The first step after entry includes the
            // start as well, or events at time 0 would be missed.
            if ((at > from || (fresh && at >= from)) && at <= to) {
                Fire(event);
                // The event has switched the state, so the times and the clip used here no longer
                // belong to _current. The remaining events of the old state are dropped.
                if (generation != _generation)
                    return;
            }
        }
}

// Moves the object by the difference between two points on the root track. During a fade only the
// state being entered moves it.
void Animator::ApplyRootMotion() {
    const int track = _rootTracks[static_cast<size_t>(_current.state)];
    if (!applyRootMotion || track < 0)
        return;
    const AnimatorState& state = _bound->states[static_cast<size_t>(_current.state)];
    const ClipTrack& root = state.clip->tracks[static_cast<size_t>(track)];
    const double length = state.length();
    // Adds one loop's displacement for each finished loop, so the path goes on across the seam. If
    // a clip of 1 second moves evenly by 3 units, going from 0.9 to 1.1 gives 3.3 - 2.7 = 0.6, not
    // a jump back of 2.4.
    auto rootAt = [&](double normalized) {
        const double seconds = normalized * length;
        if (!state.loops())
            return Vec3(root.Sample(static_cast<float>(std::min(seconds, length))));
        const double loops = std::floor(seconds / length);
        const Vec3 perLoop = Vec3(root.Sample(static_cast<float>(length)) - root.Sample(0));
        return Vec3(root.Sample(static_cast<float>(seconds - loops * length))) +
               perLoop * static_cast<float>(loops);
    };
    const Vec3 delta = rootAt(_current.time) - rootAt(_current.previousTime);
    Transform& tr = transform();
    // The track's motion is relative to the object, so it is turned by the object's rotation to go
    // the way the object faces.
    tr.SetPosition(tr.position() + tr.rotation() * delta);
}

// --- sampling ---------------------------------------------------------------------------------

float Animator::ClipTime(const Playing& playing) const {
    const AnimatorState& state = _bound->states[static_cast<size_t>(playing.state)];
    const double length = state.length();
    // Negative time, reached by playing backwards, is held at the clip's start. At time 2.25 with
    // a length of 2, a looping state samples at 0.5 seconds, while one that does not loop stays at
    // its end.
    const double seconds = std::max(0.0, playing.time) * length;
    if (state.loops())
        return static_cast<float>(std::fmod(seconds, length));
    return static_cast<float>(std::min(seconds, length));
}

// Slot 0 holds the current state and slot 1 the one being faded out. Tracks without a channel have
// a negative entry and are passed over.
void Animator::SampleInto(const Playing& playing, int slot) {
    const AnimationClip* clip = _bound->states[static_cast<size_t>(playing.state)].clip.get();
    if (!clip)
        return;
    const float time = ClipTime(playing);
    const auto& map = _trackChannels[static_cast<size_t>(playing.state)];
    for (size_t t = 0; t < map.size(); ++t) {
        if (map[t] < 0)
            continue;
        Channel& channel = _channels[static_cast<size_t>(map[t])];
        channel.value[slot] = clip->tracks[t].Sample(time);
        channel.has[slot] = true;
    }
}

void Animator::ApplyChannels() {
    const float w = _fading ? std::clamp(_fadeElapsed / _fadeDuration, 0.f, 1.f) : 1.f;
    for (auto& channel : _channels) {
        // A property that neither playing state animates is left alone, so other code can set it
        // meanwhile.
        if (!channel.has[0] && !channel.has[1])
            continue;
        // A side that does not animate the property contributes its rest value. Fading out of a
        // scale of 2 into a state without that track, with a rest scale of 1, gives 1.75 at w =
        // 0.25.
        const Vec4& to = channel.has[0] ? channel.value[0] : channel.rest;
        const Vec4& from = channel.has[1] ? channel.value[1] : channel.rest;
        const Vec4 v = _fading ? Blend(channel.property, from, to, w) : to;
        SceneObject* target = channel.object.Get();
        if (!target)
            continue;
        Transform& tr = target->transform();
        switch (channel.property) {
            case ClipProperty::LocalPosition:
                tr.SetLocalPosition(Vec3(v));
                break;
            case ClipProperty::LocalRotation:
                tr.SetLocalRotation(ToQuat(v));
                break;
            case ClipProperty::LocalScale:
                tr.SetLocalScale(Vec3(v));
                break;
            case ClipProperty::Active:
                // Called only on a change, so an unchanged flag does not go through SetActive
                // every frame.
                if (target->activeSelf() != (v.x >= 0.5f))
                    target->SetActive(v.x >= 0.5f);
                break;
            case ClipProperty::Color:
                if (Color* c = ColorOf(channel.ui.Get()))
                    *c = ToColor(v);
                break;
            case ClipProperty::Alpha:
                // Writes the alpha alone, which leaves the other colour parts to a Color track or
                // to other code.
                if (Color* c = ColorOf(channel.ui.Get()))
                    c->a = v.x;
                break;
            case ClipProperty::FillAmount:
                if (auto* image = dynamic_cast<Image*>(channel.ui.Get()))
                    image->fillAmount = v.x;
                break;
            case ClipProperty::RootMotion:
                break;
        }
    }
}

void Animator::Evaluate(float deltaTime) {
    EnsureBound();
    if (!_bound || _current.state < 0)
        return;
    // Comes before anything is sampled. A bone that no clip drives would otherwise keep last
    // frame's turn and add the next one on top.
    RestoreLookAt();
    const float step = deltaTime * speed;
    if (_fading) {
        // The state being left keeps moving while it fades out. The fade's own clock uses the same
        // step, so the animator's speed changes the fade's pace too.
        Advance(_previous, step);
        _fadeElapsed += step;
        if (_fadeElapsed >= _fadeDuration)
            _fading = false;
    }
    // Remembered before events and transitions run; a different value afterwards means that
    // another state was entered on the way.
    const int generation = _generation;
    Advance(_current, step);
    FireEvents(generation);
    // If an event switched the state, the new one has not advanced yet, so root motion and
    // transitions wait for the next call.
    if (generation == _generation) {
        ApplyRootMotion();
        // Transitions are held back until a running fade ends, and triggers set meanwhile stay set
        // for then. CrossFade does not pass through here and can still interrupt a fade.
        if (!_fading)
            CheckTransitions();
        // Skipped when a transition was taken, because Enter has just marked the new state as
        // fresh and its first step needs that mark.
        if (generation == _generation)
            _current.fresh = false;
    }
    // Sampling comes after the transitions, so a state entered in this call already shows its
    // first pose. The marks are cleared first so that values from earlier frames are not written
    // again.
    for (auto& channel : _channels) channel.has[0] = channel.has[1] = false;
    SampleInto(_current, 0);
    if (_fading)
        SampleInto(_previous, 1);
    ApplyChannels();
}

// --- look-at ----------------------------------------------------------------------------------

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    _lookAtWeight = std::clamp(weight, 0.f, 1.f);
    _bodyWeight = std::clamp(bodyWeight, 0.f, 1.f);
    _headWeight = std::clamp(headWeight, 0.f, 1.f);
    _eyesWeight = std::clamp(eyesWeight, 0.f, 1.f);
    _clampWeight = std::clamp(clampWeight, 0.f, 1.f);
}

void Animator::RestoreLookAt() {
    for (auto& b : _lookAtBones) {
        // Only bones that the last look-at really turned are put back; the others hold no valid
        // rest rotation.
        if (!b.turned)
            continue;
        if (SceneObject* bone = b.bone.Get())
            bone->transform().SetLocalRotation(b.restLocal);
        b.turned = false;
    }
}

void Animator::ApplyLookAt() {
    const float weight = _lookAtWeight;
    // Look-at holds for one pass: OnIKPass sets it again every frame it wants it.
    _lookAtWeight = 0;
    if (weight <= 0)
        return;
    const float parts[4] = {_bodyWeight, _headWeight, _eyesWeight, _eyesWeight};
    // A clamp weight of 0 allows the full 180 degrees, 0.5 allows 90, and 1 allows no turn.
    const float maxDegrees = (1 - _clampWeight) * 180.f;
    // Goes from body to eyes and reads each bone's rotation only when its turn comes, so a head
    // below the body in the hierarchy starts from where the body's turn has left it.
    for (int i = 0; i < 4; ++i) {
        SceneObject* bone = _lookAtBones[i].bone.Get();
        const float w = weight * parts[i];
        if (!bone || w <= 0)
            continue;
        Transform& tr = bone->transform();
        const Vec3 toTarget = _lookAtPosition - tr.position();
        // A target at the bone's own position gives no direction to look in.
        if (glm::dot(toTarget, toTarget) < 1e-8f)
            continue;
        // Has to be saved before the turn below, since RestoreLookAt puts this value back.
        _lookAtBones[i].restLocal = tr.localRotation();
        _lookAtBones[i].turned = true;
        const Quat now = tr.rotation();
        // The limit is applied first and the weight afterwards. For a target 120 degrees away, a
        // limit of 90 and w = 0.5, the bone turns 45 degrees.
        const Quat limited = math::RotateTowards(now, math::LookRotation(toTarget), maxDegrees);
        tr.SetRotation(glm::slerp(now, limited, w));
    }
}

}  // namespace ff

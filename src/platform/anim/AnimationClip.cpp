#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ClipKey)
FF_REGISTER_TYPE(ClipTrack)
FF_REGISTER_TYPE(ClipEvent)
FF_REGISTER_TYPE(AnimationClip)

Json Codec<AnimValue>::Write(const AnimValue& v) {
    if (v.size == 1) return v.v.x;
    Json out = Json::array();
    for (int i = 0; i < v.size; ++i) out.push_back(v.v[i]);
    return out;
}

void Codec<AnimValue>::Read(AnimValue& v, const Json& j, ReadContext& c) {
    if (j.is_boolean()) {
        v = {Vec4(j.get<bool>() ? 1.f : 0.f, 0, 0, 0), 1};
    } else if (j.is_number()) {
        v = {Vec4(j.get<float>(), 0, 0, 0), 1};
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        v = {codec::ReadVector(j, c, j.size()), static_cast<int>(j.size())};
    } else {
        c.Fail(codec::Expected("a number, a bool or an array of 3 or 4 numbers", j));
    }
}

Json Codec<EventArgument>::Write(const EventArgument& v) {
    return std::visit(
        [](const auto& a) -> Json {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, std::string> ||
                          std::is_same_v<A, bool>)
                return a;
            else if constexpr (std::is_same_v<A, std::shared_ptr<Asset>>)
                return a ? Json{{"asset", a->path()}} : Json(nullptr);
            else
                return nullptr;
        },
        v.value);
}

void Codec<EventArgument>::Read(EventArgument& v, const Json& j, ReadContext& c) {
    if (j.is_null()) v.value = std::monostate{};
    else if (j.is_number_integer()) v.value = j.get<int>();
    else if (j.is_number()) v.value = j.get<float>();
    else if (j.is_string()) v.value = j.get<std::string>();
    else if (j.is_object() && j.size() == 1 && j.contains("asset")) {
        PathScope at(c, "asset");
        v.value = c.LoadAsset(codec::ReadText(j["asset"], c), Asset::StaticType());
    } else {
        c.Fail(codec::Expected("null, a number, a text or {\"asset\": path}", j));
    }
}

void ClipKey::Describe(TypeBuilder<ClipKey>& t) {
    t.Field("time", &ClipKey::time);
    t.Field("value", &ClipKey::value);
    t.Field("interpolation", &ClipKey::interpolation);
}

void ClipTrack::Describe(TypeBuilder<ClipTrack>& t) {
    t.Field("path", &ClipTrack::path);
    t.Field("property", &ClipTrack::property);
    t.Field("keys", &ClipTrack::keys);
}

namespace {

float Eased(float s, KeyInterpolation how) {
    switch (how) {
        case KeyInterpolation::Linear: return s;
        case KeyInterpolation::Smooth: return s * s * (3 - 2 * s);
        case KeyInterpolation::Constant: return 0;
    }
    return s;
}

Vec4 QuatToVec(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
Quat VecToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

}  // namespace

Vec4 BlendRotation(const Vec4& from, const Vec4& to, float t) {
    const Vec4 target = glm::dot(from, to) < 0 ? -to : to;
    const Vec4 mixed = from + (target - from) * t;
    const float length2 = glm::dot(mixed, mixed);
    return length2 > 0 ? mixed / std::sqrt(length2) : to;
}

Vec4 ClipTrack::Sample(float time) const {
    if (keys.empty()) return Vec4(0);
    if (time <= keys.front().time) return keys.front().value.v;
    if (time >= keys.back().time) return keys.back().value.v;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    const float span = b.time - a.time;
    const KeyInterpolation how = property == ClipProperty::Active ? KeyInterpolation::Constant : a.interpolation;
    const float s = span > 0 ? Eased((time - a.time) / span, how) : 1.f;
    if (property == ClipProperty::LocalRotation)
        return BlendRotation(a.value.v, b.value.v, s);
    return a.value.v + (b.value.v - a.value.v) * s;
}

void ClipEvent::Describe(TypeBuilder<ClipEvent>& t) {
    t.Field("time", &ClipEvent::time);
    t.Field("function", &ClipEvent::function);
    t.Field("arg", &ClipEvent::arg);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
    t.Field("tracks", &AnimationClip::tracks);
    t.Field("events", &AnimationClip::events);
}

void ClipTrack::Prepare(ReadContext& c) {
    if (keys.empty()) c.Fail("a track needs at least one key");
    for (size_t k = 0; k < keys.size(); ++k) {
        PathScope group(c, "keys");
        PathScope at(c, k);
        ClipKey& key = keys[k];
        if (k > 0 && key.time < keys[k - 1].time) c.Fail("keys must be in time order");
        const int n = key.value.size;
        switch (property) {
            case ClipProperty::LocalPosition:
            case ClipProperty::LocalScale:
            case ClipProperty::RootMotion:
                if (n != 3) c.Fail("this property takes [x, y, z]");
                break;
            case ClipProperty::LocalRotation:
                if (n == 3) key.value = {QuatToVec(math::Euler(Vec3(key.value.v))), 4};
                else if (n == 4) key.value.v = QuatToVec(glm::normalize(VecToQuat(key.value.v)));
                else c.Fail("a rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
                break;
            case ClipProperty::Color:
                if (n == 3) key.value = {Vec4(Vec3(key.value.v), 1), 4};
                else if (n != 4) c.Fail("a colour is [r, g, b] or [r, g, b, a]");
                break;
            case ClipProperty::Alpha:
            case ClipProperty::FillAmount:
            case ClipProperty::Active:
                if (n != 1) c.Fail("this property takes one number");
                break;
        }
    }
}

void AnimationClip::OnLoaded(ReadContext& c) {
    if (length < 0) {
        PathScope at(c, "length");
        c.Fail("a clip's length cannot be negative");
    }
    float last = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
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
        if (events[i].function.empty()) c.Fail("an event needs a \"function\"");
        if (events[i].time < 0) c.Fail("an event's time cannot be negative");
        last = std::max(last, events[i].time);
    }
    if (length > 0 && last > length + 1e-4f) c.Fail("a key or event lies after the clip's length");
    _duration = length > 0 ? length : last;
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace ff

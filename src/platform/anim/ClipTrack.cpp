/*
 * Reads and writes animation keys, checks them at load and samples a track at a given time. Values
 * of one, three or four numbers share a Vec4 plus a size. Prepare brings the keys into the form
 * Sample relies on: times in order, rotations as unit quaternions and colours with an alpha.
 */
#include "platform/anim/ClipTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(ClipKey)
FF_REGISTER_TYPE(ClipTrack)

Json Codec<AnimValue>::Write(const AnimValue& v) {
    if (v.size == 1)
        return v.v.x;
    Json out = Json::array();
    for (int i = 0; i < v.size; ++i) out.push_back(v.v[i]);
    return out;
}

void Codec<AnimValue>::Read(AnimValue& v, const Json& j, ReadContext& c) {
    if (j.is_boolean()) {
        // A bool is stored as 1 or 0 with size 1, so Write later gives it back as a number.
        v = {Vec4(j.get<bool>() ? 1.f : 0.f, 0, 0, 0), 1};
    } else if (j.is_number()) {
        v = {Vec4(j.get<float>(), 0, 0, 0), 1};
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        v = {codec::ReadVector(j, c, j.size()), static_cast<int>(j.size())};
    } else {
        c.Fail(codec::Expected("a number, a bool or an array of 3 or 4 numbers", j));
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

// Maps progress between two keys, 0 to 1, to a blend factor. At 0.25, Linear gives 0.25, Smooth
// 0.15625, and Constant 0, which holds the earlier key.
float Eased(float s, KeyInterpolation how) {
    switch (how) {
        case KeyInterpolation::Linear:
            return s;
        case KeyInterpolation::Smooth:
            return s * s * (3 - 2 * s);
        case KeyInterpolation::Constant:
            return 0;
    }
    return s;
}

// The Vec4 holds x, y, z, w, while the Quat constructor takes w first, so these two helpers must
// be used for any conversion.
Vec4 QuatToVec(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}
Quat VecToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace

Vec4 BlendRotation(const Vec4& from, const Vec4& to, float t) {
    // A quaternion and its negation are the same rotation; flipping the target when the dot
    // product is negative makes the blend take the shorter way round.
    const Vec4 target = glm::dot(from, to) < 0 ? -to : to;
    const Vec4 mixed = from + (target - from) * t;
    const float length2 = glm::dot(mixed, mixed);
    // Mixing shortens the vector, so it is scaled back to unit length; a zero mix cannot be, and
    // gives the target instead.
    return length2 > 0 ? mixed / std::sqrt(length2) : to;
}

Vec4 ClipTrack::Sample(float time) const {
    if (keys.empty())
        return Vec4(0);
    if (time <= keys.front().time)
        return keys.front().value.v;
    if (time >= keys.back().time)
        return keys.back().value.v;
    // Finds the first key strictly later than the time. The early returns above guarantee that it
    // exists and has a key before it. Where two keys share a time, the later one takes over at
    // that moment, giving a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    const float span = b.time - a.time;
    // An Active track switches at its keys and never blends, whatever interpolation they carry.
    const KeyInterpolation how =
        property == ClipProperty::Active ? KeyInterpolation::Constant : a.interpolation;
    const float s = span > 0 ? Eased((time - a.time) / span, how) : 1.f;
    if (property == ClipProperty::LocalRotation)
        return BlendRotation(a.value.v, b.value.v, s);
    // With keys of 10 at 1 s and 20 at 3 s, time 1.5 gives 12.5 under Linear.
    return a.value.v + (b.value.v - a.value.v) * s;
}

void ClipTrack::Prepare(ReadContext& c) {
    if (keys.empty())
        c.Fail("a track needs at least one key");
    for (size_t k = 0; k < keys.size(); ++k) {
        PathScope group(c, "keys");
        PathScope at(c, k);
        ClipKey& key = keys[k];
        // The binary search in Sample needs this order; equal times are allowed.
        if (k > 0 && key.time < keys[k - 1].time)
            c.Fail("keys must be in time order");
        const int n = key.value.size;
        switch (property) {
            case ClipProperty::LocalPosition:
            case ClipProperty::LocalScale:
            case ClipProperty::RootMotion:
                if (n != 3)
                    c.Fail("this property takes [x, y, z]");
                break;
            case ClipProperty::LocalRotation:
                // Three numbers are converted to a quaternion and the size becomes 4, so
                // BlendRotation always gets quaternions; four numbers are only normalized.
                if (n == 3)
                    key.value = {QuatToVec(math::Euler(Vec3(key.value.v))), 4};
                else if (n == 4)
                    key.value.v = QuatToVec(glm::normalize(VecToQuat(key.value.v)));
                else
                    c.Fail("a rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
                break;
            case ClipProperty::Color:
                // A colour without alpha becomes opaque.
                if (n == 3)
                    key.value = {Vec4(Vec3(key.value.v), 1), 4};
                else if (n != 4)
                    c.Fail("a colour is [r, g, b] or [r, g, b, a]");
                break;
            case ClipProperty::Alpha:
            case ClipProperty::FillAmount:
            case ClipProperty::Active:
                if (n != 1)
                    c.Fail("this property takes one number");
                break;
        }
    }
}

}  // namespace ff

#pragma once
// One keyframed track of a clip or cut-scene: which property of which target it drives, and its
// keys, sampled at a time.
#include <string>
#include <vector>

#include "platform/reflect/Codecs.h"

namespace ff {

// What a track animates on its target object.
enum class ClipProperty {
    LocalPosition,
    LocalRotation,
    LocalScale,
    Color,
    Alpha,
    FillAmount,
    Active,
    RootMotion
};
FF_ENUM_NAMES(ClipProperty, "LocalPosition", "LocalRotation", "LocalScale", "Color", "Alpha", "FillAmount",
              "Active", "RootMotion");

// How a key moves on to the next one: straight, eased in and out, or held until the next key.
enum class KeyInterpolation { Linear, Smooth, Constant };
FF_ENUM_NAMES(KeyInterpolation, "Linear", "Smooth", "Constant");

// A key's value: a number, a bool, or an array of 3 or 4 numbers (rotations: Euler degrees or a
// quaternion [x, y, z, w]; colours [r, g, b] or [r, g, b, a]).
struct AnimValue {
    Vec4 v{0};
    int size = 0;
};

template <>
struct Codec<AnimValue> {
    static constexpr FieldKind kind = FieldKind::Vec4;
    static Json Write(const AnimValue& v);
    static void Read(AnimValue& v, const Json& j, ReadContext& c);
};

// Rotations stored as [x, y, z, w], blended by normalized lerp along the shorter arc: between
// neighbouring keys and in cross-fades the angles are small enough that it matches slerp closely
// at a fraction of the cost.
Vec4 BlendRotation(const Vec4& from, const Vec4& to, float t);

struct ClipKey {
    FF_RECORD(ClipKey)
public:
    static void Describe(TypeBuilder<ClipKey>& t);

    float time = 0;  // seconds
    AnimValue value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

struct ClipTrack {
    FF_RECORD(ClipTrack)
public:
    static void Describe(TypeBuilder<ClipTrack>& t);
    // The value at `time` seconds; the first and last keys hold outside the keys.
    Vec4 Sample(float time) const;
    // At load: checks the keys' order and each value's shape for the property, and turns Euler
    // rotations into quaternions. Problems are load errors at the track's location.
    void Prepare(ReadContext& context);

    // A child path under the animator's object ("Hips/Spine/Head"); empty for the object itself.
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<ClipKey> keys;
};

}  // namespace ff

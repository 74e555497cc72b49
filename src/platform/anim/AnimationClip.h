#pragma once
// A clip authored as content: keyframed tracks on bones and properties of the animator's object
// and its children, plus events that call operations on the animator's object at set times.
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/reflect/Codecs.h"

namespace ff {

// What a track animates on its target object.
enum class ClipProperty { LocalPosition, LocalRotation, LocalScale, Color, Alpha, FillAmount, Active, RootMotion };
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

// An event's argument: absent, a whole number, a number, a text, or {"asset": "assets/x.json"}.
struct EventArgument {
    ArgValue value;
};

template <>
struct Codec<EventArgument> {
    static constexpr FieldKind kind = FieldKind::Record;
    static Json Write(const EventArgument& v);
    static void Read(EventArgument& v, const Json& j, ReadContext& c);
};

struct ClipEvent {
    FF_RECORD(ClipEvent)
public:
    static void Describe(TypeBuilder<ClipEvent>& t);

    float time = 0;  // seconds from the clip's start
    std::string function;
    EventArgument arg;
};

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

#pragma once
// The game's vector maths over glm. Conventions: Y is up, +Z is forward and +X is right, so a
// positive turn about Y swings forward toward right (clockwise seen from above). Angles that the
// game authors are in degrees; Euler angles apply Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ff {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// An RGBA colour with components from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};

// The vector laid on the ground: its height dropped.
inline constexpr Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
// a + b held to the int range instead of wrapping around it.
int SaturatingAdd(int a, int b);
// Moves a toward b by at most maxDelta without passing it.
float MoveTowards(float a, float b, float maxDelta);
Vec3 MoveTowards(const Vec3& a, const Vec3& b, float maxDelta);
// Spherical interpolation with t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Rotates a toward b by at most maxDegrees.
Quat RotateTowards(const Quat& a, const Quat& b, float maxDegrees);

Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
// The unsigned angle between two directions, in degrees.
float Angle(const Vec3& from, const Vec3& to);
// The angle from `from` to `to` about `axis`, in degrees, -180..180; positive turns clockwise
// when seen looking down the axis from its tip (for axis Up: from forward toward right).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Distance(const Vec3& a, const Vec3& b);
// The vector with its length clamped to 1; a zero vector stays zero.
Vec3 NormalizedOrZero(const Vec3& v);

}  // namespace math
}  // namespace ff

/*
 * Blends, steps and measures numbers, vectors, colours and rotations with functions that keep no
 * state. The blends pass their fraction through one clamp, so it stays within 0 to 1, while the
 * stepping functions return the target itself once it is within reach. Several functions compare a
 * length or angle with kEpsilon before dividing by it.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ff::math {
namespace {
float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
constexpr float kEpsilon = 1e-6f;
}  // namespace

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

int SaturatingAdd(int a, int b) {
    // Widening first keeps the sum exact: 2147483647 + 1 is clamped back to 2147483647 instead of
    // overflowing.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float MoveTowards(float a, float b, float maxDelta) {
    if (std::fabs(b - a) <= maxDelta)
        return b;
    return a + (b > a ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& a, const Vec3& b, float maxDelta) {
    const Vec3 delta = b - a;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance < kEpsilon)
        return b;
    return a + delta / distance * maxDelta;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat RotateTowards(const Quat& a, const Quat& b, float maxDegrees) {
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
    // A quaternion and its negative are the same rotation, so a turn of 270 degrees is really 90
    // the other way; with maxDegrees 30 the slerp fraction is then 30 / 90.
    const float shortest = angle > 180.0f ? 360.0f - angle : angle;
    if (shortest < kEpsilon)
        return b;
    return glm::slerp(a, b, std::min(1.0f, maxDegrees / shortest));
}

Quat Euler(const Vec3& degrees) {
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

Vec3 EulerAngles(const Quat& q) {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same line, so only their
        // combination can be read; y takes all of it.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < kEpsilon)
        return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // Looking straight up or down with the default `up` gives a zero cross product; the substitute
    // hint makes right +X when looking straight up.
    if (glm::length(r) < kEpsilon)
        r = glm::cross(Vec3(0, 0, -1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < kEpsilon)
        return 0;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    // From Forward to Right the cross product is +Y, so about Up the result is +90.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

Vec3 NormalizedOrZero(const Vec3& v) {
    const float len = glm::length(v);
    return len < kEpsilon ? Vec3(0) : v / len;
}

}  // namespace ff::math

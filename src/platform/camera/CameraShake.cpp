/*
 * Keeps camera shakes in a fixed set of slots and sums their offsets for a given time. Add fills a
 * slot and OffsetAt frees those that have run out, so OffsetAt expects time to move forward: a
 * shake once dropped does not return for an earlier time.
 */
#include "platform/camera/CameraShake.h"

#include <cmath>
#include <numbers>

namespace ff {
namespace {

double EndOf(const CameraImpulse& impulse) {
    return impulse.start + impulse.decayTime;
}

}  // namespace

void CameraShake::Add(const CameraImpulse& impulse) {
    Slot* target = &_slots[0];
    for (Slot& slot : _slots) {
        if (!slot.used) {
            target = &slot;
            break;
        }
        // Reached only while the slots seen so far are in use, so with all of them full the target
        // ends up as the shake that finishes soonest.
        if (EndOf(slot.impulse) < EndOf(target->impulse))
            target = &slot;
    }
    target->used = true;
    target->impulse = impulse;
}

Vec3 CameraShake::OffsetOf(const CameraImpulse& impulse, double time) {
    const double age = time - impulse.start;
    if (age < 0 || impulse.decayTime <= 0 || age >= impulse.decayTime)
        return Vec3(0);
    const double remaining = 1 - age / impulse.decayTime;
    // Squaring makes the shake fade fast at first and settle gently: halfway through its decay a
    // quarter of the strength is left.
    const double envelope = remaining * remaining;
    // Each axis swings out of phase with the others, so the shake is not a straight line; the
    // swing starts from rest, so a new shake does not jump.
    const double phase = 2 * std::numbers::pi * impulse.frequency * age;
    const Vec3 wave(static_cast<float>(std::sin(phase)), static_cast<float>(std::sin(phase + 2.1)),
                    static_cast<float>(std::sin(phase + 4.2)));
    // The y and z waves are not zero at age 0, so this ramp brings them in over the first quarter
    // of an oscillation, about 0.02 s at 12 per second.
    const float ramp = static_cast<float>(std::min(1.0, age * impulse.frequency * 4));
    return impulse.amplitude * wave * static_cast<float>(envelope) * ramp;
}

Vec3 CameraShake::OffsetAt(double time) {
    Vec3 sum(0);
    for (Slot& slot : _slots) {
        if (!slot.used)
            continue;
        if (time >= EndOf(slot.impulse)) {
            slot.used = false;
            continue;
        }
        sum += OffsetOf(slot.impulse, time);
    }
    return sum;
}

bool CameraShake::AnyAt(double time) const {
    for (const Slot& slot : _slots)
        if (slot.used && time < EndOf(slot.impulse))
            return true;
    return false;
}

}  // namespace ff

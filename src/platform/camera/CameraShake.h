#pragma once
// The camera shakes under way on one camera: each impulse is a shake along its velocity that
// oscillates and dies away over its decay time. Impulse sources add them to every camera brain;
// the brain adds the summed offset to the camera it drives. A fixed number of shakes run at
// once; a new one beyond that replaces the one nearest its end.
#include <array>

#include "platform/math/Math.h"

namespace ff {

struct CameraImpulse {
    // Peak displacement along each axis, world units.
    Vec3 amplitude{0};
    // Game time at which the shake began, seconds.
    double start = 0;
    // Seconds until the shake has died away completely.
    float decayTime = 0.5f;
    // Oscillations per second.
    float frequency = 12;
};

class CameraShake {
public:
    void Add(const CameraImpulse& impulse);
    // The summed displacement of every shake at a game time; zero once all have decayed.
    Vec3 OffsetAt(double time);
    // Whether any shake is still running at a game time.
    bool AnyAt(double time) const;
    void Clear() { _slots.fill(Slot{}); }

    // The displacement of one shake at a game time.
    static Vec3 OffsetOf(const CameraImpulse& impulse, double time);

    static constexpr int kMaxImpulses = 16;

private:
    struct Slot {
        bool used = false;
        CameraImpulse impulse;
    };
    std::array<Slot, kMaxImpulses> _slots{};
};

}  // namespace ff

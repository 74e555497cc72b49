#pragma once
// One live particle of a particle system, in world space.
#include "platform/math/Math.h"

namespace ff {

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};  // units per second
    float size = 0.1f;
    Color color;
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds; the particle dies when its age reaches this
};

}  // namespace ff

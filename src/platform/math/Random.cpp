#include "platform/math/Random.h"

namespace ff {

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Draw by hand rather than through std::uniform_int_distribution so that the sequence is the
    // same with every standard library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(_engine() % span));
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    const double unit = static_cast<double>(_engine() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace ff

#pragma once
// The one seeded random generator: same seed, same draws.
#include <cstdint>
#include <random>

namespace ff {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    // An integer from min (included) to max (excluded); min when the range is empty.
    int Range(int min, int max);
    // A float from min to max, both included.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 _engine;
};

}  // namespace ff

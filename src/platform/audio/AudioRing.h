#pragma once
// The stretch of mixed sound between the mixer and the output: a fixed ring of stereo frames
// with one writer (the main loop) and one reader (the device's thread or the null output).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ff {

class AudioRing {
public:
    static constexpr int kChannels = 2;

    // Room for `capacityFrames` frames, rounded up to a power of two.
    explicit AudioRing(size_t capacityFrames);

    // Frames that can be read now, and written now.
    size_t Available() const;
    size_t Free() const { return _capacity - Available(); }
    size_t capacity() const { return _capacity; }

    // Copy in or out as many whole frames as fit (the returned count); `out` may be null to
    // drop frames unread.
    size_t Write(const float* frames, size_t count);
    size_t Read(float* out, size_t count);

private:
    std::vector<float> _samples;
    size_t _capacity;
    std::atomic<std::uint64_t> _written{0};
    std::atomic<std::uint64_t> _read{0};
};

}  // namespace ff

#include "platform/audio/AudioRing.h"

#include <algorithm>
#include <bit>

namespace ff {

AudioRing::AudioRing(size_t capacityFrames) : _capacity(std::bit_ceil(std::max<size_t>(capacityFrames, 1))) {
    _samples.assign(_capacity * kChannels, 0.0f);
}

size_t AudioRing::Available() const {
    return static_cast<size_t>(_written.load(std::memory_order_acquire) -
                               _read.load(std::memory_order_acquire));
}

size_t AudioRing::Write(const float* frames, size_t count) {
    const std::uint64_t written = _written.load(std::memory_order_relaxed);
    const std::uint64_t read = _read.load(std::memory_order_acquire);
    count = std::min(count, _capacity - static_cast<size_t>(written - read));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>((written + i) & (_capacity - 1)) * kChannels;
        _samples[at] = frames[i * kChannels];
        _samples[at + 1] = frames[i * kChannels + 1];
    }
    _written.store(written + count, std::memory_order_release);
    return count;
}

size_t AudioRing::Read(float* out, size_t count) {
    const std::uint64_t read = _read.load(std::memory_order_relaxed);
    const std::uint64_t written = _written.load(std::memory_order_acquire);
    count = std::min(count, static_cast<size_t>(written - read));
    if (out)
        for (size_t i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>((read + i) & (_capacity - 1)) * kChannels;
            out[i * kChannels] = _samples[at];
            out[i * kChannels + 1] = _samples[at + 1];
        }
    _read.store(read + count, std::memory_order_release);
    return count;
}

}  // namespace ff

#include "platform/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRing.h"

namespace ff {

size_t NullAudioOutput::FramesDue(double realSeconds) {
    const double due = _carry + std::max(realSeconds, 0.0) * AudioMixer::kSampleRate;
    const double whole = std::floor(due + 1e-6);
    _carry = due - whole;
    return static_cast<size_t>(whole);
}

size_t NullAudioOutput::Take(size_t frames, float* into) {
    return _ring ? _ring->Read(into, frames) : 0;
}

void NullAudioOutput::Consume(size_t frames) {
    Take(frames, nullptr);
}

void NullAudioOutput::Advance(double realSeconds) {
    Consume(FramesDue(realSeconds));
}

}  // namespace ff

#pragma once
// Shared by the sound tests: an output that keeps every frame it takes, and small clips whose
// samples are easy to predict.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRing.h"
#include "platform/audio/NullAudioOutput.h"

namespace ff::test {

// Takes frames on the frame clock like the null output, and keeps them (stereo, interleaved).
class CaptureAudioOutput : public NullAudioOutput {
public:
    std::vector<float> samples;

    size_t frames() const { return samples.size() / 2; }
    float Left(size_t frame) const { return samples[frame * 2]; }
    float Right(size_t frame) const { return samples[frame * 2 + 1]; }

protected:
    void Consume(size_t count) override {
        const size_t at = samples.size();
        samples.resize(at + count * 2);
        const size_t got = Take(count, samples.data() + at);
        samples.resize(at + got * 2);
    }
};

// A mono clip whose frame i holds `level` × ((i % 10) + 1) / 10: a sawtooth that never reaches
// zero, so any frame out of place shows.
inline std::shared_ptr<AudioClip> RampClip(size_t frames, float level = 0.5f) {
    std::vector<float> pcm(frames);
    for (size_t i = 0; i < frames; ++i) pcm[i] = level * static_cast<float>(i % 10 + 1) / 10.0f;
    return AudioClip::Create("ramp", std::move(pcm), 1);
}

inline float RampSample(size_t i, float level = 0.5f) {
    return level * static_cast<float>(i % 10 + 1) / 10.0f;
}

// A mono clip holding one level throughout.
inline std::shared_ptr<AudioClip> FlatClip(size_t frames, float level) {
    return AudioClip::Create("flat", std::vector<float>(frames, level), 1);
}

}  // namespace ff::test

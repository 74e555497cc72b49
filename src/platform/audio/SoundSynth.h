#pragma once
// Renders a sound recipe to PCM once, when its clip loads: 48 kHz float samples, interleaved
// when stereo. The same recipe always gives the same samples (noise is seeded).
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace ff {

class SoundSynth {
public:
    static constexpr int kSampleRate = 48000;
    // No generated sound is longer than this, whatever its recipe says.
    static constexpr float kMaxSeconds = 30;

    struct Pcm {
        std::vector<float> samples;
        int channels = 1;
    };

    // Expects a recipe whose patterns parse (the clip checks it when it loads).
    static Pcm Render(const SoundRecipe& recipe);

    // Seconds the sound lasts: its length, its loop, or until its last note has released.
    static float Seconds(const SoundRecipe& recipe);
};

}  // namespace ff

#pragma once
// The filters of generated sound: one-pole low- and high-pass and a resonant band-pass
// (a biquad), with a cutoff that may move from sample to sample.
#include "platform/audio/SoundRecipe.h"

namespace ff {

class SynthFilter {
public:
    SynthFilter(FilterKind kind, float sampleRate, float q) : _kind(kind), _sampleRate(sampleRate), _q(q) {}

    // Sets the cutoff (Hz) for the samples that follow.
    void Tune(float cutoff);
    float Process(float x);

private:
    FilterKind _kind;
    float _sampleRate;
    float _q;
    float _onePole = 1;                        // smoothing factor of the one-pole filters
    float _low = 0;                            // one-pole state
    float _b0 = 0, _b2 = 0, _a1 = 0, _a2 = 0;  // band-pass coefficients, normalised by a0
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace ff

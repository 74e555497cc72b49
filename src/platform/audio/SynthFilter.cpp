/*
 * Filters a sound one sample at a time: Tune turns a cutoff into coefficients and leaves the
 * stored past samples alone, so the cutoff can move mid-sound without restarting the filter.
 */
#include "platform/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ff {

void SynthFilter::Tune(float cutoff) {
    // At 48 kHz the upper limit is 21600 Hz, short of the Nyquist frequency, where sin(w0) and
    // with it the band-pass output would fall to zero.
    const float hz = std::clamp(cutoff, 10.0f, 0.45f * _sampleRate);
    const float w0 = 2.0f * std::numbers::pi_v<float> * hz / _sampleRate;
    if (_kind == FilterKind::BandPass) {
        const float alpha = std::sin(w0) / (2.0f * std::max(_q, 0.1f));
        const float a0 = 1.0f + alpha;
        _b0 = alpha / a0;
        _b2 = -alpha / a0;
        _a1 = -2.0f * std::cos(w0) / a0;
        _a2 = (1.0f - alpha) / a0;
    } else {
        _onePole = 1.0f - std::exp(-w0);
    }
}

float SynthFilter::Process(float x) {
    switch (_kind) {
        case FilterKind::None:
            return x;
        case FilterKind::LowPass:
            return _low += _onePole * (x - _low);
        case FilterKind::HighPass:
            return x - (_low += _onePole * (x - _low));
        case FilterKind::BandPass: {
            const float y = _b0 * x + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
            _x2 = _x1;
            _x1 = x;
            _y2 = _y1;
            _y1 = y;
            return y;
        }
    }
    return x;
}

}  // namespace ff

#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/audio/SoundPattern.h"
#include "platform/audio/SynthFilter.h"

namespace ff {

namespace {

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kRetuneEvery = 16;  // samples between filter retunes while a cutoff sweeps

struct NoteEvent {
    float start = 0;
    float gate = 0;
    std::vector<float> frequencies;
};

// The notes a layer plays, in seconds from the start of the sound.
std::vector<NoteEvent> EventsOf(const SoundLayer& layer, const SoundRecipe& recipe) {
    if (layer.pattern.empty())
        return {{layer.start, layer.duration, {layer.frequency}}};
    const Result<SoundPattern> pattern = SoundPattern::Parse(layer.pattern);
    const float step = layer.step > 0 ? layer.step : recipe.StepSeconds();
    if (!pattern || pattern->steps() == 0 || step <= 0)
        return {};
    const float loop = recipe.LoopSeconds();
    const float span = static_cast<float>(pattern->steps()) * step;
    const int repeats = loop > 0 ? static_cast<int>(std::ceil(loop / span)) : 1;
    std::vector<NoteEvent> events;
    for (int r = 0; r < repeats; ++r)
        for (const auto& note : pattern->notes()) {
            const float start = layer.start + (static_cast<float>(r * pattern->steps() + note.step)) * step;
            if (loop > 0 && start >= loop - 1e-6f)
                break;
            std::vector<float> hz =
                note.frequencies.empty() ? std::vector<float>{layer.frequency} : note.frequencies;
            events.push_back({start, static_cast<float>(note.steps) * step, std::move(hz)});
        }
    return events;
}

// Attack to full level, exponential decay to the sustain level while the gate is held, then a
// smooth fall to silence over the release.
float Envelope(const SoundLayer& layer, float t, float gate) {
    auto held = [&layer](float at) {
        if (at < layer.attack)
            return at / layer.attack;
        const float sinceAttack = at - layer.attack;
        if (layer.decay <= 0)
            return layer.sustain;
        return layer.sustain + (1.0f - layer.sustain) * std::exp(-5.0f * sinceAttack / layer.decay);
    };
    if (t < gate)
        return held(t);
    if (layer.release <= 0)
        return 0;
    const float left = 1.0f - (t - gate) / layer.release;
    return left <= 0 ? 0 : held(gate) * left * left;
}

float Saturate(float x, float drive) {
    if (drive <= 0)
        return x;
    return std::tanh(x * (1.0f + drive)) / std::tanh(1.0f + drive);
}

// Smooths the corners of square and saw waves so high notes do not alias harshly.
float PolyBlep(float phase, float increment) {
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment) {
        const float t = (phase - 1.0f) / increment;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

struct Oscillator {
    Waveform wave;
    float duty;
    std::uint32_t& noise;
    float phase = 0;

    float Next(float increment) {
        float out = 0;
        switch (wave) {
            case Waveform::Sine:
                out = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square: {
                out = phase < duty ? 1.0f : -1.0f;
                out += PolyBlep(phase, increment);
                out -= PolyBlep(std::fmod(phase + 1.0f - duty, 1.0f), increment);
                break;
            }
            case Waveform::Saw:
                out = 2.0f * phase - 1.0f - PolyBlep(phase, increment);
                break;
            case Waveform::Triangle:
                out = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Waveform::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                out = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
            }
        }
        phase += increment;
        phase -= std::floor(phase);
        return out;
    }
};

class NoteRenderer {
public:
    NoteRenderer(const SoundLayer& layer, std::vector<float>& out, int channels, bool wrap,
                 std::uint32_t& noise)
        : _layer(layer), _out(out), _channels(channels), _wrap(wrap), _noise(noise) {
        const float pan = std::clamp(layer.pan, -1.0f, 1.0f);
        _left = std::min(1.0f, 1.0f - pan);
        _right = std::min(1.0f, 1.0f + pan);
    }

    void Render(float start, float gate, float frequency) {
        const float length = gate + std::max(_layer.release, 0.0f);
        const auto count = static_cast<int64_t>(length * kRate);
        const auto frames = static_cast<int64_t>(_out.size()) / _channels;
        const auto first = static_cast<int64_t>(std::lround(start * kRate));
        const float sweepTime = _layer.sweep > 0 ? _layer.sweep : length;
        const float ratio = _layer.frequencyEnd > 0 ? _layer.frequencyEnd / _layer.frequency : 1.0f;
        const float stepRatio = std::pow(ratio, 1.0f / std::max(sweepTime * kRate, 1.0f));
        const float cutoffRatio = _layer.cutoffEnd > 0 ? _layer.cutoffEnd / _layer.cutoff : 1.0f;
        Oscillator osc{_layer.wave, std::clamp(_layer.duty, 0.01f, 0.99f), _noise};
        SynthFilter filter(_layer.filter, kRate, _layer.q);
        filter.Tune(_layer.cutoff);
        float hz = frequency;
        for (int64_t i = 0; i < count; ++i) {
            int64_t at = first + i;
            if (at >= frames) {
                if (!_wrap || frames == 0)
                    break;
                at %= frames;
            }
            const float t = static_cast<float>(i) / kRate;
            if (cutoffRatio != 1.0f && i % kRetuneEvery == 0)
                filter.Tune(_layer.cutoff * std::pow(cutoffRatio, t / length));
            float s = filter.Process(osc.Next(hz / kRate)) * Envelope(_layer, t, gate);
            s = Saturate(s, _layer.drive) * _layer.gain;
            if (t < sweepTime)
                hz *= stepRatio;
            Add(at, s);
        }
    }

private:
    void Add(int64_t frame, float s) {
        const auto at = static_cast<size_t>(frame * _channels);
        if (_channels == 1) {
            _out[at] += s;
        } else {
            _out[at] += s * _left;
            _out[at + 1] += s * _right;
        }
    }

    const SoundLayer& _layer;
    std::vector<float>& _out;
    int _channels;
    bool _wrap;
    std::uint32_t& _noise;
    float _left = 1, _right = 1;
};

std::uint32_t NoiseSeed(const SoundRecipe& recipe, size_t layerIndex, const SoundLayer& layer) {
    std::uint32_t seed = static_cast<std::uint32_t>(recipe.seed) * 2654435761u +
                         static_cast<std::uint32_t>(layerIndex) * 40503u +
                         static_cast<std::uint32_t>(layer.seed) * 97u;
    return seed == 0 ? 0x9e3779b9u : seed;
}

void Finish(const SoundRecipe& recipe, std::vector<float>& samples) {
    float loudest = 0;
    for (float& s : samples) {
        s = Saturate(s * recipe.gain, recipe.drive);
        loudest = std::max(loudest, std::fabs(s));
    }
    if (recipe.peak > 0 && loudest > 0)
        for (float& s : samples) s *= recipe.peak / loudest;
}

}  // namespace

float SoundSynth::Seconds(const SoundRecipe& recipe) {
    float seconds = recipe.length;
    if (seconds <= 0 && recipe.IsLoop())
        seconds = recipe.LoopSeconds();
    if (seconds <= 0)
        for (const auto& layer : recipe.layers)
            for (const auto& e : EventsOf(layer, recipe))
                seconds = std::max(seconds, e.start + e.gate + std::max(layer.release, 0.0f));
    return std::min(seconds, kMaxSeconds);
}

SoundSynth::Pcm SoundSynth::Render(const SoundRecipe& recipe) {
    Pcm result;
    result.channels = recipe.stereo ? 2 : 1;
    const auto frames = static_cast<size_t>(std::lround(Seconds(recipe) * kRate));
    result.samples.assign(frames * static_cast<size_t>(result.channels), 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const SoundLayer& layer = recipe.layers[i];
        std::uint32_t noise = NoiseSeed(recipe, i, layer);
        NoteRenderer renderer(layer, result.samples, result.channels, recipe.IsLoop(), noise);
        for (const auto& e : EventsOf(layer, recipe))
            for (float hz : e.frequencies) renderer.Render(e.start, e.gate, hz);
    }
    Finish(recipe, result.samples);
    return result;
}

}  // namespace ff

// The cost of sound per frame: mixing 16 voices for one 60 Hz frame (800 stereo frames), and the
// whole audio system's frame (settings, mixing ahead, the null output taking its share).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"

namespace {

constexpr size_t kFrameOf60Hz = ff::AudioMixer::kSampleRate / 60;
constexpr int kVoices = 16;

std::shared_ptr<ff::AudioClip> Tone(int channels, float seconds) {
    const auto frames = static_cast<size_t>(seconds * ff::AudioMixer::kSampleRate);
    std::vector<float> pcm(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.05f * std::sin(static_cast<float>(i) * 0.03f);
    return ff::AudioClip::Create("tone", std::move(pcm), channels);
}

// state.range(0): 1 for mono clips, 2 for stereo; state.range(1): pitch in percent.
void BM_Mix16VoicesOneFrame(benchmark::State& state) {
    ff::AudioMixer mixer;
    mixer.ReserveOwners(kVoices);
    auto clip = Tone(static_cast<int>(state.range(0)), 2.0f);
    for (int i = 0; i < kVoices; ++i) {
        mixer.SetOwner(i, {0.8f, static_cast<float>(state.range(1)) / 100.0f, false});
        mixer.Start(clip, i, 1, true, 0.1 * i);
    }
    std::vector<float> out(kFrameOf60Hz * ff::AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameOf60Hz);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_Mix16VoicesOneFrame)->Args({1, 100})->Args({2, 100})->Args({1, 113})->Args({2, 87});

void BM_AudioSystemFrame16Voices(benchmark::State& state) {
    ff::AudioSystem audio;
    auto clip = Tone(1, 2.0f);
    for (int i = 0; i < kVoices; ++i)
        audio.mixer().Start(clip, ff::AudioMixer::kNoOwner, 0.5f, true, 0.1 * i);
    for (auto _ : state) audio.Advance(1.0 / 60.0);
}
BENCHMARK(BM_AudioSystemFrame16Voices);

// Load-time cost, for scale: rendering the fight music loop (8.6 s of stereo).
void BM_RenderMusicLoop(benchmark::State& state) {
    ff::SoundRecipe recipe;
    recipe.stereo = true;
    recipe.tempo = 112;
    recipe.bars = 4;
    ff::SoundLayer bass;
    bass.wave = ff::Waveform::Saw;
    bass.filter = ff::FilterKind::LowPass;
    bass.pattern = "A1 . A1 A2 . A1 . A1 A1 . A1 A2 . A1 G1 .";
    ff::SoundLayer pad = bass;
    pad.pattern = "A3+C4+E4 - - - - - - - - - - - - - - -";
    ff::SoundLayer hats;
    hats.wave = ff::Waveform::Noise;
    hats.filter = ff::FilterKind::HighPass;
    hats.pattern = "x . x x x . x . x . x x x . x x";
    recipe.layers = {bass, pad, hats};
    for (auto _ : state) benchmark::DoNotOptimize(ff::SoundSynth::Render(recipe).samples.data());
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

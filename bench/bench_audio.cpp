// The cost of sound per frame: mixing 16 voices for one 60 Hz frame (800 stereo frames), and the
// whole audio system's frame (settings, mixing ahead, the null output taking its share), with the
// number of heap allocations per frame, which should be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of this program. GCC 12 wrongly reports the frees below as mismatched
// with this operator new once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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

// 16 looping sources on a scene object, one of them firing a one-shot every frame.
void BM_AudioSystemFrame16Sources(benchmark::State& state) {
    ff::Engine engine;
    auto& audio = engine.AddSystem<ff::AudioSystem>();
    engine.scenes().RegisterScene("bench", [](ff::Scene& scene) { scene.CreateObject("Speakers"); });
    if (ff::Status loaded = engine.scenes().LoadSceneNow("bench"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    ff::SceneObject* speakers = engine.scenes().FindObject("/Speakers");
    auto music = Tone(2, 2.0f);
    auto shot = Tone(1, 0.1f);
    std::vector<ff::AudioSource*> sources;
    for (int i = 0; i < kVoices; ++i) {
        auto& source = speakers->AddComponent<ff::AudioSource>();
        source.clip = music;
        source.loop = true;
        source.volume = 0.3f;
        source.Play();
        sources.push_back(&source);
    }
    audio.Advance(1.0 / 60.0);
    const long before = allocations.load();
    for (auto _ : state) {
        sources[0]->PlayOneShot(shot, 0.5f);
        audio.Advance(1.0 / 60.0);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AudioSystemFrame16Sources);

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

#pragma once
// A sound, kept as 48 kHz float PCM (interleaved when stereo). Content clips are generated from
// their recipe once, when they load: {"type": "AudioClip", "recipe": {...}}.
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"
#include "platform/content/Asset.h"

namespace ff {

class AudioClip : public Asset {
    FF_TYPE(AudioClip, Asset)
public:
    static void Describe(TypeBuilder<AudioClip>& t);
    static constexpr int kFrequency = 48000;

    // A clip from samples made in code (interleaved when there are two channels).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels);

    void OnLoaded(ReadContext& context) override;

    // Whether the samples are there; a clip is generated after it loads, off the main thread.
    bool IsReady() const {
        return !_rendering.valid() ||
               _rendering.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // These wait, the first time, for a clip still being generated.
    int channels() const {
        WaitUntilRendered();
        return _channels;
    }
    int frequency() const { return kFrequency; }
    // Sample frames (one sample per channel each).
    size_t samples() const { return data().size() / static_cast<size_t>(channels()); }
    float length() const { return static_cast<float>(samples()) / kFrequency; }
    const std::vector<float>& data() const {
        WaitUntilRendered();
        return _data;
    }

    SoundRecipe recipe;

private:
    void WaitUntilRendered() const {
        if (_rendering.valid())
            _rendering.wait();
    }

    std::vector<float> _data;
    int _channels = 1;
    // Clips are generated on worker threads while the rest of the content loads; the last copy of
    // this future waits for its work, so a clip never goes while its samples are being written.
    std::shared_future<void> _rendering;
};

}  // namespace ff

#pragma once
// A sound, kept as 48 kHz float PCM (interleaved when stereo). Content clips are generated from
// their recipe once, when they load: {"type": "AudioClip", "recipe": {...}}.
#include <cstddef>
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

    int channels() const { return _channels; }
    int frequency() const { return kFrequency; }
    // Sample frames (one sample per channel each).
    size_t samples() const { return _data.size() / static_cast<size_t>(_channels); }
    float length() const { return static_cast<float>(samples()) / kFrequency; }
    const std::vector<float>& data() const { return _data; }

    SoundRecipe recipe;

private:
    std::vector<float> _data;
    int _channels = 1;
};

}  // namespace ff

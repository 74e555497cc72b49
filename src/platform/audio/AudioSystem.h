#pragma once
// The engine's sound: after each frame it applies the sources' and the listener's settings to
// the mixer, mixes ahead into the ring, and lets the output take its share. Real time drives it,
// so a time scale of 0 (a paused match) does not stop sound; AudioListener::pause does.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRing.h"
#include "platform/engine/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace ff {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    // Frames kept mixed ahead of the output: enough to ride over a slow frame (50 ms).
    static constexpr size_t kLeadFrames = 2400;

    // Sound goes to `output`, or to a null output when none is given. The listener's volume
    // and pause start afresh.
    explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The default sound device, or the null output (with one log line) when there is none.
    static std::unique_ptr<AudioOutput> OpenDevice();
    // The running engine's audio system, if it has one.
    static AudioSystem* Current();

    void EndFrame() override;
    // Mixes and hands on `realSeconds` of sound (EndFrame does this with the frame's real time).
    void Advance(double realSeconds);

    AudioMixer& mixer() { return _mixer; }
    AudioOutput& output() { return *_output; }
    // Frames mixed since the start: where the next voice started will begin in the output.
    std::uint64_t mixedFrames() const { return _mixed; }

    // A source joins when it first plays and leaves when deactivated; the number names it in
    // the mixer.
    int Join(AudioSource& source);
    void Leave(int owner);

private:
    static constexpr size_t kChunkFrames = 512;

    void ApplySettings();
    void MixAhead();

    AudioRing _ring;
    std::vector<float> _chunk;
    AudioMixer _mixer;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<int> _freeOwners;
    std::uint64_t _mixed = 0;
    // Last, so it goes first: a device thread stops before the ring it reads goes away.
    std::unique_ptr<AudioOutput> _output;
};

}  // namespace ff

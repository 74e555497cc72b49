#pragma once
// Mixes the playing voices into 48 kHz interleaved stereo. A voice is one playback of a clip;
// it belongs to an owner (an audio source) whose volume, pitch and pause state apply to all of
// its voices. Nothing here allocates while mixing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ff {

struct VoiceId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
};

class AudioMixer {
public:
    static constexpr int kSampleRate = AudioClip::kFrequency;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    // No owner: gain 1, pitch 1, never paused.
    static constexpr int kNoOwner = -1;
    // Mixed levels up to here pass unchanged; above it they bend smoothly towards 1.
    static constexpr float kClipKnee = 0.8f;

    struct OwnerState {
        float gain = 1;
        float pitch = 1;
        bool paused = false;
    };

    AudioMixer();

    // Starts `clip` at `startSeconds` with its own volume scale. When every voice is busy the
    // oldest one-shot gives way; with none to give, nothing plays (an invalid id).
    VoiceId Start(std::shared_ptr<const AudioClip> clip, int owner, float volumeScale, bool loop,
                  double startSeconds = 0);
    void Stop(VoiceId voice);
    void StopOwner(int owner);
    bool IsPlaying(VoiceId voice) const;
    // Playback position in seconds of the clip (0 once the voice has ended).
    double Position(VoiceId voice) const;
    void Seek(VoiceId voice, double seconds);
    void SetLoop(VoiceId voice, bool loop);

    // Owners are numbered from 0; their state stays until changed.
    void ReserveOwners(int count);
    void SetOwner(int owner, OwnerState state);

    // The global volume over everything (the listener's) and the global pause.
    void SetMasterVolume(float volume) { _master = volume; }
    void SetPaused(bool paused) { _paused = paused; }

    // Overwrites `frames` stereo frames at `out` with the next stretch of the mix.
    void Mix(float* out, size_t frames);

    int activeVoices() const;
    // The output limiter: identity up to the knee, then a tanh bend that never reaches 1.
    static float SoftClip(float x);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in source frames
        float scale = 1;
        int owner = kNoOwner;
        bool loop = false;
        std::uint32_t generation = 0;
        std::uint64_t order = 0;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int FreeSlot() const;
    void MixVoice(Voice& voice, float* out, size_t frames);
    void AddRun(const Voice& voice, double rate, float gain, float* out, size_t run) const;
    const OwnerState& OwnerOf(const Voice& voice) const;

    std::array<Voice, kMaxVoices> _voices;
    std::vector<OwnerState> _owners;
    OwnerState _unowned;
    float _master = 1;
    bool _paused = false;
    std::uint64_t _started = 0;
};

}  // namespace ff

#pragma once
// A component that plays sound: its own clip (music, a looping hum) started with Play, and any
// number of one-shots over it. Volume, pitch and mute apply to all of them at the next mix.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace ff {

class AudioSystem;

class AudioSource : public Component {
    FF_TYPE(AudioSource, Component)
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    // Restarts `clip` from its beginning (looping when `loop` is set).
    void Play();
    // Ends the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // Whether the clip started by Play is sounding (not paused, not ended).
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;
    void SetTime(float seconds);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    // Called by the audio system before each mix.
    void ApplyTo(AudioMixer& mixer, int owner) const;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

private:
    void PlayOneShotAtFullVolume(std::shared_ptr<AudioClip> oneShot) { PlayOneShot(oneShot, 1); }
    // The system and this source's owner number in its mixer, registering on first use.
    AudioSystem* Registered();
    void Leave();

    AudioSystem* _system = nullptr;
    int _owner = -1;
    VoiceId _voice;
    bool _paused = false;
};

}  // namespace ff

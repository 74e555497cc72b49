#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Property("isPlaying", &AudioSource::isPlaying);
    t.Property("time", &AudioSource::time, &AudioSource::SetTime);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("Pause", &AudioSource::Pause);
    t.Operation("UnPause", &AudioSource::UnPause);
    t.Operation("PlayOneShot", &AudioSource::PlayOneShotAtFullVolume);
}

AudioSystem* AudioSource::Registered() {
    if (_owner >= 0)
        return _system;
    if (!isActiveAndEnabled())
        return nullptr;
    _system = AudioSystem::Current();
    if (_system)
        _owner = _system->Join(*this);
    return _system;
}

void AudioSource::Leave() {
    if (_system && _owner >= 0)
        _system->Leave(_owner);
    _system = nullptr;
    _owner = -1;
    _voice = {};
    _paused = false;
}

void AudioSource::Play() {
    AudioSystem* system = Registered();
    if (!system)
        return;
    system->mixer().Stop(_voice);
    _paused = false;
    _voice = system->mixer().Start(clip, _owner, 1, loop);
}

void AudioSource::Stop() {
    if (!_system)
        return;
    _system->mixer().StopOwner(_owner);
    _voice = {};
    _paused = false;
}

void AudioSource::Pause() {
    _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Write("AudioSource " + object().Path() + ": PlayOneShot without a clip");
        return;
    }
    if (AudioSystem* system = Registered())
        system->mixer().Start(oneShot, _owner, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    return _system && !_paused && _system->mixer().IsPlaying(_voice);
}

float AudioSource::time() const {
    return _system ? static_cast<float>(_system->mixer().Position(_voice)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (_system)
        _system->mixer().Seek(_voice, seconds);
}

void AudioSource::ApplyTo(AudioMixer& mixer, int owner) const {
    const float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    mixer.SetOwner(owner, {level, std::clamp(pitch, 0.0f, 3.0f), _paused});
    mixer.SetLoop(_voice, loop);
}

void AudioSource::OnActivate() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDeactivate() {
    Leave();
}

void AudioSource::OnDestroy() {
    Leave();
}

}  // namespace ff

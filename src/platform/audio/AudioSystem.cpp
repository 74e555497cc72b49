#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace ff {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : _ring(kLeadFrames * 4),
      _chunk(kChunkFrames * AudioMixer::kChannels),
      _output(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    AudioListener::volume = 1;
    AudioListener::pause = false;
    _sources.reserve(64);
    _output->Attach(_ring);
}

namespace {
// Whether this machine could have a sound device at all: a sound server's socket, sound hardware,
// or a driver named by hand. Asking SDL on a machine with none makes the ALSA library print a
// page of errors before it gives up.
bool SoundMayBeThere() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return true;
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse/native", error) ||
                       std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error));
}
}  // namespace

std::unique_ptr<AudioOutput> AudioSystem::OpenDevice() {
    if (!SoundMayBeThere()) {
        Log::Write("Sound: no audio device (this machine has no sound device); mixing to the null output");
        return std::make_unique<NullAudioOutput>();
    }
    Result<std::unique_ptr<SdlAudioOutput>> device = SdlAudioOutput::Open();
    if (device)
        return std::move(device).value();
    Log::Write("Sound: no audio device (" + device.error() + "); mixing to the null output");
    return std::make_unique<NullAudioOutput>();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

int AudioSystem::Join(AudioSource& source) {
    int owner;
    if (!_freeOwners.empty()) {
        owner = _freeOwners.back();
        _freeOwners.pop_back();
        _sources[static_cast<size_t>(owner)] = Ref<AudioSource>(source);
    } else {
        owner = static_cast<int>(_sources.size());
        _sources.emplace_back(source);
        _mixer.ReserveOwners(owner + 1);
    }
    source.ApplyTo(_mixer, owner);
    return owner;
}

void AudioSystem::Leave(int owner) {
    if (owner < 0 || owner >= static_cast<int>(_sources.size()))
        return;
    _mixer.StopOwner(owner);
    _mixer.SetOwner(owner, {});
    _sources[static_cast<size_t>(owner)].Reset();
    _freeOwners.push_back(owner);
}

void AudioSystem::EndFrame() {
    Engine* engine = Engine::TryCurrent();
    Advance(engine ? engine->clock().unscaledDeltaTime() : 1.0 / 60.0);
}

void AudioSystem::Advance(double realSeconds) {
    ApplySettings();
    MixAhead();
    _output->Advance(realSeconds);
}

void AudioSystem::ApplySettings() {
    for (size_t i = 0; i < _sources.size(); ++i)
        if (const AudioSource* source = _sources[i].Get())
            source->ApplyTo(_mixer, static_cast<int>(i));
    _mixer.SetMasterVolume(std::clamp(AudioListener::volume, 0.0f, 1.0f));
    _mixer.SetPaused(AudioListener::pause);
}

void AudioSystem::MixAhead() {
    const size_t buffered = _ring.Available();
    size_t wanted = buffered < kLeadFrames ? kLeadFrames - buffered : 0;
    while (wanted > 0) {
        const size_t frames = std::min(wanted, kChunkFrames);
        _mixer.Mix(_chunk.data(), frames);
        _ring.Write(_chunk.data(), frames);
        _mixed += frames;
        wanted -= frames;
    }
}

}  // namespace ff

#include "platform/audio/SdlAudioOutput.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRing.h"

namespace ff {

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::Open() {
    const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Failure(SDL_GetError());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kChannels;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Fill;
    auto output = std::make_unique<SdlAudioOutput>(Key{}, ownsSubsystem);
    wanted.userdata = output.get();
    SDL_AudioSpec got{};
    // No allowed changes: SDL converts to whatever the device really plays.
    output->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (output->_device == 0) {
        return Failure(SDL_GetError());  // the destructor gives back the subsystem
    }
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    if (_ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Attach(AudioRing& ring) {
    _ring.store(&ring, std::memory_order_release);
    SDL_PauseAudioDevice(_device, 0);
}

void SDLCALL SdlAudioOutput::Fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioMixer::kChannels);
    AudioRing* ring = static_cast<SdlAudioOutput*>(self)->_ring.load(std::memory_order_acquire);
    const size_t got = ring ? ring->Read(out, frames) : 0;
    std::fill(out + got * AudioMixer::kChannels, out + frames * AudioMixer::kChannels, 0.0f);
}

}  // namespace ff

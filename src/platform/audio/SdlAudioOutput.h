#pragma once
// Sound through the default SDL audio device: the device's thread pulls mixed frames from the
// ring and plays silence when the ring runs dry.
#include <SDL2/SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/log/Result.h"

namespace ff {

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default device for 48 kHz float stereo; fails with SDL's reason.
    static Result<std::unique_ptr<SdlAudioOutput>> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Attach(AudioRing& ring) override;
    std::string_view name() const override { return "sdl"; }

private:
    struct Key {};

public:
    SdlAudioOutput(Key, bool ownsSubsystem) : _ownsSubsystem(ownsSubsystem) {}

private:
    static void SDLCALL Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID _device = 0;
    bool _ownsSubsystem;
    std::atomic<AudioRing*> _ring{nullptr};
};

}  // namespace ff

#pragma once
// Where mixed sound goes. The audio system mixes ahead into a ring; an output takes frames from
// it, either on a device's own thread (SdlAudioOutput) or on the frame clock (NullAudioOutput).
#include <string_view>

namespace ff {

class AudioRing;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // The ring to take frames from; given once, before the first frame.
    virtual void Attach(AudioRing& ring) = 0;
    // After each frame's mixing, with the frame's real duration in seconds.
    virtual void Advance(double /*realSeconds*/) {}
    virtual std::string_view name() const = 0;
};

}  // namespace ff

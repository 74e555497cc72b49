#pragma once
// The output when there is no sound device (CI, headless runs): it takes mixed frames at the
// pace of the frame clock and drops them, so voices advance and end exactly as they would on a
// device.
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace ff {

class NullAudioOutput : public AudioOutput {
public:
    void Attach(AudioRing& ring) override { _ring = &ring; }
    void Advance(double realSeconds) override;
    std::string_view name() const override { return "null"; }

protected:
    // Takes `frames` frames into `into` (stereo, interleaved), or drops them when it is null.
    // Returns the frames taken.
    size_t Take(size_t frames, float* into);
    // Frames due after a frame of `realSeconds`, carrying the fraction to the next frame.
    size_t FramesDue(double realSeconds);
    virtual void Consume(size_t frames);

private:
    AudioRing* _ring = nullptr;
    double _carry = 0;
};

}  // namespace ff

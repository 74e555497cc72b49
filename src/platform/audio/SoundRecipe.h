#pragma once
// The authored description of a generated sound: its layers (SoundLayer), the master level and
// length, and for music a tempo and a number of bars, which make it a seamless loop.
#include <vector>

#include "platform/audio/SoundLayer.h"
#include "platform/reflect/TypeInfo.h"

namespace ff {

struct SoundRecipe {
    FF_RECORD(SoundRecipe)
public:
    static void Describe(TypeBuilder<SoundRecipe>& t);

    int seed = 1;
    bool stereo = false;
    float gain = 1;
    // Scales the rendered sound so its loudest sample has this level; 0 leaves it.
    float peak = 0;
    // Saturation of the whole mix, as on a layer.
    float drive = 0;
    // Seconds; 0 ends the sound when its last layer has released.
    float length = 0;
    // Beats per minute. With bars > 0 the sound is a loop of that many bars: patterns repeat to
    // fill it and notes ringing past its end wrap round to its start.
    float tempo = 0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 0;
    std::vector<SoundLayer> layers;

    bool IsLoop() const { return tempo > 0 && bars > 0; }
    // Seconds per pattern step at the recipe's tempo (0 without a tempo).
    float StepSeconds() const { return tempo > 0 && stepsPerBeat > 0 ? 60.0f / tempo / stepsPerBeat : 0; }
    float LoopSeconds() const { return IsLoop() ? 60.0f / tempo * beatsPerBar * bars : 0; }
};

}  // namespace ff

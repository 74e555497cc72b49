#include "platform/audio/SoundRecipe.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SoundRecipe)

void SoundRecipe::Describe(TypeBuilder<SoundRecipe>& t) {
    t.Field("seed", &SoundRecipe::seed);
    t.Field("stereo", &SoundRecipe::stereo);
    t.Field("gain", &SoundRecipe::gain);
    t.Field("peak", &SoundRecipe::peak);
    t.Field("drive", &SoundRecipe::drive);
    t.Field("length", &SoundRecipe::length);
    t.Field("tempo", &SoundRecipe::tempo);
    t.Field("stepsPerBeat", &SoundRecipe::stepsPerBeat);
    t.Field("beatsPerBar", &SoundRecipe::beatsPerBar);
    t.Field("bars", &SoundRecipe::bars);
    t.Field("layers", &SoundRecipe::layers);
}

}  // namespace ff

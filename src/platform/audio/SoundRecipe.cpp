#include "platform/audio/SoundRecipe.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SoundLayer)
FF_REGISTER_TYPE(SoundRecipe)

void SoundLayer::Describe(TypeBuilder<SoundLayer>& t) {
    t.Field("wave", &SoundLayer::wave);
    t.Field("frequency", &SoundLayer::frequency);
    t.Field("frequencyEnd", &SoundLayer::frequencyEnd);
    t.Field("sweep", &SoundLayer::sweep);
    t.Field("duty", &SoundLayer::duty);
    t.Field("start", &SoundLayer::start);
    t.Field("duration", &SoundLayer::duration);
    t.Field("attack", &SoundLayer::attack);
    t.Field("decay", &SoundLayer::decay);
    t.Field("sustain", &SoundLayer::sustain);
    t.Field("release", &SoundLayer::release);
    t.Field("gain", &SoundLayer::gain);
    t.Field("pan", &SoundLayer::pan);
    t.Field("filter", &SoundLayer::filter);
    t.Field("cutoff", &SoundLayer::cutoff);
    t.Field("cutoffEnd", &SoundLayer::cutoffEnd);
    t.Field("q", &SoundLayer::q);
    t.Field("drive", &SoundLayer::drive);
    t.Field("pattern", &SoundLayer::pattern);
    t.Field("step", &SoundLayer::step);
    t.Field("seed", &SoundLayer::seed);
}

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

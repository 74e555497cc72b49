#include "platform/audio/SoundLayer.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(SoundLayer)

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

}  // namespace ff

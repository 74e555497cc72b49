/*
 * Checks a sound recipe when its clip loads, then renders it to samples on another thread.
 * Checking stays on the loading thread, where the ReadContext can report the faulty field; only
 * then does the worker fill the sample data and channel count. The header's accessors wait on the
 * shared future before they read either. Clips made by Create have no future and are ready at
 * once.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

#include "platform/audio/SoundPattern.h"
#include "platform/audio/SoundSynth.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AudioClip)

namespace {

// Enters the field's path only on failure, so the error is located at that field under the scopes
// the caller has open.
void Require(ReadContext& c, const char* field, bool ok, const std::string& reason) {
    if (ok)
        return;
    PathScope at(c, field);
    c.Fail(reason);
}

void CheckLayer(const SoundLayer& layer, const SoundRecipe& recipe, ReadContext& c) {
    Require(c, "frequency", layer.frequency > 0, "a frequency is above 0 Hz");
    Require(c, "frequencyEnd", layer.frequencyEnd >= 0, "frequencyEnd is 0 (no sweep) or above");
    Require(c, "cutoff", layer.cutoff > 0, "a cutoff is above 0 Hz");
    Require(c, "cutoffEnd", layer.cutoffEnd >= 0, "cutoffEnd is 0 (no sweep) or above");
    Require(c, "q", layer.q > 0, "q is above 0");
    for (auto [name, value] : {std::pair{"start", layer.start},
                               {"duration", layer.duration},
                               {"attack", layer.attack},
                               {"decay", layer.decay},
                               {"release", layer.release},
                               {"sweep", layer.sweep},
                               {"step", layer.step},
                               {"drive", layer.drive}})
        Require(c, name, value >= 0 && std::isfinite(value), std::string(name) + " cannot be negative");
    // A NaN fails both comparisons, so it is refused along with levels outside 0 to 1.
    Require(c, "sustain", layer.sustain >= 0 && layer.sustain <= 1, "sustain is a level from 0 to 1");
    if (layer.pattern.empty())
        return;
    const Result<SoundPattern> pattern = SoundPattern::Parse(layer.pattern);
    Require(c, "pattern", pattern.ok(), pattern.error());
    // The layer's own step is enough; otherwise the recipe must supply one. A layer without a
    // pattern has returned already and may leave both unset.
    Require(c, "step", layer.step > 0 || recipe.StepSeconds() > 0,
            "a pattern needs a step length, here or as the recipe's tempo");
}

void CheckRecipe(const SoundRecipe& recipe, ReadContext& c) {
    PathScope at(c, "recipe");
    Require(c, "layers", !recipe.layers.empty(), "a recipe has at least one layer");
    Require(c, "length", recipe.length >= 0, "length cannot be negative");
    Require(c, "tempo", recipe.tempo >= 0, "tempo cannot be negative");
    Require(c, "bars", recipe.bars >= 0, "bars cannot be negative");
    Require(c, "stepsPerBeat", recipe.stepsPerBeat > 0, "stepsPerBeat is at least 1");
    Require(c, "beatsPerBar", recipe.beatsPerBar > 0, "beatsPerBar is at least 1");
    Require(c, "peak", recipe.peak >= 0 && recipe.peak <= 1, "peak is a level from 0 to 1");
    {
        // The block closes this scope before the check on the total length, so that error is
        // reported at "recipe" and not at its layers.
        PathScope layers(c, "layers");
        for (size_t i = 0; i < recipe.layers.size(); ++i) {
            PathScope item(c, i);
            CheckLayer(recipe.layers[i], recipe, c);
        }
    }
    const float seconds = SoundSynth::Seconds(recipe);
    if (seconds <= 0)
        c.Fail("the recipe makes no sound: every layer is silent or has no notes");
}

}  // namespace

void AudioClip::Describe(TypeBuilder<AudioClip>& t) {
    t.Field("recipe", &AudioClip::recipe);
    // Reading length or channels through reflection calls the getters, which wait for a clip still
    // being rendered.
    t.Property("length", &AudioClip::length);
    t.Property("channels", &AudioClip::channels);
    t.Property("frequency", &AudioClip::frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("an audio clip has one or two channels");
    // Five samples cannot make whole stereo frames and are refused; with one channel the remainder
    // is always 0.
    if (samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("a stereo clip has as many left samples as right ones");
    auto clip = std::make_shared<AudioClip>();
    clip->SetPath(std::move(name));
    clip->_data = std::move(samples);
    clip->_channels = channels;
    return clip;
}

void AudioClip::OnLoaded(ReadContext& context) {
    CheckRecipe(recipe, context);
    // Generating a clip takes up to tens of milliseconds; the clips of a scene are made side by
    // side on worker threads while the scene goes on loading. The recipe is not changed after this.
    _rendering = std::async(std::launch::async, [this] {
                     // The worker uses the members directly: data() and channels() wait on this
                     // very task and would never return here. It also holds a bare `this`, so the
                     // clip must stay in place until the work is done.
                     SoundSynth::Pcm rendered = SoundSynth::Render(recipe);
                     _data = std::move(rendered.samples);
                     _channels = rendered.channels;
                 }).share();
}

}  // namespace ff

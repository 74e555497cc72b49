/*
 * Checks the way from note names and pattern text to rendered audio. SoundPattern turns text into
 * frequencies and notes placed on steps, and SoundSynth renders the layers of a SoundRecipe into
 * samples. The synth tests fill a recipe with layers from Tone(), render it and mostly judge the
 * samples by measurement: level, zero crossings and peak. Rms() and ZeroCrossings() take their
 * window in seconds, so a test can look at one stage of a sound. Each test builds its own recipe,
 * and no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/SoundPattern.h"
#include "platform/audio/SoundSynth.h"

namespace ff {
namespace {

TEST(NoteFrequency, NamesMapToEqualTemperamentAroundA440) {
    struct Case {
        const char* name;
        float hz;
    };
    // C#4 and Db4 are one pitch, and Cb4 is B3: the octave number belongs to the letter, so a flat
    // on C goes below the octave without changing its number. The tolerance is a ten-thousandth of
    // the pitch, while neighbouring semitones lie about 6 percent apart.
    for (Case c :
         {Case{"A4", 440.0f}, Case{"A5", 880.0f}, Case{"A0", 27.5f}, Case{"C4", 261.6256f},
          Case{"C#4", 277.1826f}, Case{"Db4", 277.1826f}, Case{"Bb2", 116.5409f}, Case{"B3", 246.9417f},
          Case{"Cb4", 246.9417f}, Case{"C-1", 8.1758f}, Case{"G9", 12543.85f}})
        EXPECT_NEAR(*SoundPattern::NoteFrequency(c.name), c.hz, c.hz * 1e-4f) << c.name;
    // Letters are case sensitive, the octave is required, and nothing may follow it. Octave -1 is
    // accepted above and -2 is not. A lone "x" means something in a pattern but is no note name.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "A4x", "C-2", "#4", "x"})
        EXPECT_FALSE(SoundPattern::NoteFrequency(bad).has_value()) << bad;
}

TEST(SoundPatternParse, StepsHoldsChordsAndRests) {
    // Runs of spaces and the line break both just separate tokens, which gives eight steps: C4 on
    // 0 held over 1, a rest on 2, x on 3, the chord on 4 held over 5 and 6, and a rest on 7.
    const Result<SoundPattern> p = SoundPattern::Parse("C4 - . x  E4+G4 - -\n.");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->steps(), 8);
    ASSERT_EQ(p->notes().size(), 3u);
    EXPECT_EQ(p->notes()[0].step, 0);
    EXPECT_EQ(p->notes()[0].steps, 2);
    EXPECT_EQ(p->notes()[1].step, 3);
    // An x strikes a note without naming a pitch, so its frequency list is empty; the loop test
    // further down relies on such a note still sounding.
    EXPECT_TRUE(p->notes()[1].frequencies.empty());
    EXPECT_EQ(p->notes()[2].step, 4);
    EXPECT_EQ(p->notes()[2].steps, 3);
    EXPECT_EQ(p->notes()[2].frequencies.size(), 2u);
}

TEST(SoundPatternParse, BadTokensAreErrorsThatNameTheStep) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Messages count steps from 1, whereas the step field counts from 0. A hold needs a note
    // directly before it, so it fails both at the very start and after a rest.
    for (Case c : {Case{"C4 H4", "step 2"}, Case{"- C4", "holds no note"}, Case{"C4 . -", "step 3"},
                   Case{"C4++E4", "C4++E4"}, Case{"c4", "not a note"}}) {
        const Result<SoundPattern> p = SoundPattern::Parse(c.text);
        EXPECT_FALSE(p) << c.text;
        EXPECT_NE(p.error().find(c.mentions), std::string::npos) << c.text << ": " << p.error();
    }
}

// With this attack and decay a tone is steady at half level from 0.051 s until its duration ends,
// and the release comes after the duration. Tests that need full level set sustain to 1.
SoundLayer Tone(float hz, float start, float duration, float release) {
    SoundLayer layer;
    layer.frequency = hz;
    layer.start = start;
    layer.duration = duration;
    layer.release = release;
    layer.attack = 0.001f;
    layer.decay = 0.05f;
    layer.sustain = 0.5f;
    return layer;
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Root mean square over [from, to) seconds of a mono sound.
float Rms(const std::vector<float>& s, float from, float to) {
    const auto a = static_cast<size_t>(from * SoundSynth::kSampleRate);
    const auto b = std::min(s.size(), static_cast<size_t>(to * SoundSynth::kSampleRate));
    // Summed in double so that adding many small squares does not lose precision.
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    // A window that is empty or starts past the end of the sound gives 0 instead of dividing by
    // zero.
    return b > a ? static_cast<float>(std::sqrt(sum / double(b - a))) : 0.0f;
}

// Counts sign changes between neighbouring samples, both inside the window. Zero counts as
// positive, so a stretch of pure silence adds none. The phase at the window's edges can shift the
// count slightly, hence the tolerance of 2 in the tests.
int ZeroCrossings(const std::vector<float>& s, float from, float to) {
    const auto a = static_cast<size_t>(from * SoundSynth::kSampleRate);
    const auto b = std::min(s.size(), static_cast<size_t>(to * SoundSynth::kSampleRate));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(SoundSynth, LengthRunsToTheEndOfTheLastRelease) {
    SoundRecipe recipe;
    recipe.layers = {Tone(440, 0, 0.2f, 0.1f), Tone(220, 0.25f, 0.1f, 0.2f)};
    // The second layer ends last: 0.25 + 0.1 + 0.2 = 0.55 s, against 0.3 s for the first. An
    // explicit length then replaces this, and 0.3 s gives 14400 samples at 48000 a second.
    EXPECT_NEAR(SoundSynth::Seconds(recipe), 0.55f, 1e-6);
    recipe.length = 0.3f;
    EXPECT_NEAR(SoundSynth::Seconds(recipe), 0.3f, 1e-6);
    EXPECT_EQ(SoundSynth::Render(recipe).samples.size(), 14400u);
}

TEST(SoundSynth, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    SoundRecipe recipe;
    SoundLayer noise = Tone(440, 0, 0.1f, 0.05f);
    noise.wave = Waveform::Noise;
    recipe.layers = {noise};
    const auto a = SoundSynth::Render(recipe).samples;
    // Exact equality: the noise must come from the recipe's seed alone, not from state that
    // carries over between renders.
    EXPECT_EQ(a, SoundSynth::Render(recipe).samples);
    recipe.seed = 2;
    EXPECT_NE(a, SoundSynth::Render(recipe).samples);
}

TEST(SoundSynth, EnvelopeRisesHoldsTheSustainAndReleasesToSilence) {
    SoundRecipe recipe;
    recipe.layers = {Tone(1000, 0, 0.3f, 0.1f)};
    const auto s = SoundSynth::Render(recipe).samples;
    // A sine at level L has an RMS of L / sqrt(2).
    EXPECT_NEAR(Rms(s, 0.15f, 0.3f), 0.5f / std::sqrt(2.0f), 0.01f);
    // The release runs from 0.3 to 0.4 s, so this window is its last fifth.
    EXPECT_LT(Rms(s, 0.38f, 0.4f), 0.02f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
}

TEST(SoundSynth, APitchSweepEndsAtItsTargetFrequency) {
    SoundRecipe recipe;
    SoundLayer kick = Tone(400, 0, 0.5f, 0);
    kick.frequencyEnd = 100;
    kick.sweep = 0.1f;
    kick.sustain = 1;
    recipe.layers = {kick};
    const auto s = SoundSynth::Render(recipe).samples;
    // A sine of f Hz crosses zero 2f times a second.
    EXPECT_NEAR(ZeroCrossings(s, 0.2f, 0.4f), 2 * 100 * 0.2f, 2);
    // More than 10 crossings in the first 20 ms means an average above 250 Hz, so the pitch starts
    // high and is not at its target from the outset.
    EXPECT_GT(ZeroCrossings(s, 0.0f, 0.02f), 2 * 250 * 0.02f);
}

TEST(SoundSynth, PatternNotesStartOnTheirStepsAtTheRecipeTempo) {
    SoundRecipe recipe;
    recipe.tempo = 120;  // four steps a beat: 0.125 s a step
    SoundLayer layer = Tone(440, 0, 0, 0.01f);
    layer.pattern = "A4 . . A5";
    layer.sustain = 1;
    recipe.layers = {layer};
    const auto s = SoundSynth::Render(recipe).samples;
    // A step lasts 0.125 s, so A4 fills 0 to 0.125 s and A5 0.375 to 0.5 s, plus the release of
    // 0.01 s. The windows below fall inside the first note, the rests and the last note.
    EXPECT_NEAR(SoundSynth::Seconds(recipe), 0.5f + 0.01f, 1e-5);
    EXPECT_NEAR(ZeroCrossings(s, 0.01f, 0.11f), 2 * 440 * 0.1f, 2);
    EXPECT_LT(Rms(s, 0.15f, 0.37f), 1e-4f);
    EXPECT_NEAR(ZeroCrossings(s, 0.385f, 0.485f), 2 * 880 * 0.1f, 2);
}

TEST(SoundSynth, ALoopIsExactlyItsBarsAndNotesPastTheEndWrapToTheStart) {
    SoundRecipe recipe;
    recipe.tempo = 120;
    recipe.bars = 1;  // 16 steps, 2 s
    SoundLayer tail = Tone(440, 0, 0, 0.4f);
    tail.pattern = ". . . . . . . . . . . . . . . x";
    tail.sustain = 1;
    recipe.layers = {tail};
    const auto s = SoundSynth::Render(recipe).samples;
    // The x on step 15 sounds from 1.875 s to the bar's end at 2 s. Its release of 0.4 s must not
    // lengthen the loop, which stays at 2 * 48000 samples, but is mixed in from the start.
    EXPECT_EQ(s.size(), 96000u);
    EXPECT_GT(Rms(s, 0.0f, 0.2f), 0.2f);  // the release of the last note rings at the start
    EXPECT_LT(Rms(s, 0.5f, 1.8f), 1e-4f);
}

TEST(SoundSynth, FiltersPassTheirBandAndCutTheRest) {
    auto level = [](FilterKind kind, float cutoff, float toneHz) {
        SoundRecipe recipe;
        SoundLayer layer = Tone(toneHz, 0, 0.5f, 0);
        layer.sustain = 1;
        layer.filter = kind;
        layer.cutoff = cutoff;
        layer.q = 2;
        recipe.layers = {layer};
        // Multiplying a sine's RMS by sqrt(2) gives its amplitude, so 1 means the filter left the
        // tone untouched. Starting at 0.2 s leaves out the filter's settling.
        return Rms(SoundSynth::Render(recipe).samples, 0.2f, 0.5f) * std::sqrt(2.0f);
    };
    EXPECT_GT(level(FilterKind::LowPass, 2000, 100), 0.95f);
    EXPECT_LT(level(FilterKind::LowPass, 200, 8000), 0.05f);
    EXPECT_GT(level(FilterKind::HighPass, 200, 8000), 0.95f);
    EXPECT_LT(level(FilterKind::HighPass, 4000, 50), 0.05f);
    EXPECT_NEAR(level(FilterKind::BandPass, 1000, 1000), 1.0f, 0.05f);
    EXPECT_LT(level(FilterKind::BandPass, 1000, 8000), 0.1f);
}

TEST(SoundSynth, PeakScalesTheLoudestSampleAndStereoPansLayers) {
    SoundRecipe recipe;
    recipe.stereo = true;
    recipe.peak = 0.5f;
    SoundLayer left = Tone(300, 0, 0.2f, 0.05f);
    left.pan = -1;
    left.gain = 3;
    recipe.layers = {left};
    const auto rendered = SoundSynth::Render(recipe);
    ASSERT_EQ(rendered.channels, 2);
    EXPECT_NEAR(Peak(rendered.samples), 0.5f, 1e-6);
    float right = 0;
    // Stereo samples alternate left and right, so the odd indices are the right channel.
    for (size_t i = 1; i < rendered.samples.size(); i += 2)
        right = std::max(right, std::fabs(rendered.samples[i]));
    EXPECT_EQ(right, 0.0f);
}

TEST(SoundSynth, DriveSaturatesWithoutPassingFullScale) {
    SoundRecipe recipe;
    SoundLayer loud = Tone(200, 0, 0.2f, 0);
    loud.sustain = 1;
    loud.drive = 8;
    recipe.layers = {loud};
    const auto s = SoundSynth::Render(recipe).samples;
    EXPECT_LE(Peak(s), 1.0f);
    // A hard-driven sine spends most of its time near its peaks, unlike a clean one.
    EXPECT_GT(Rms(s, 0.05f, 0.2f), 0.85f);
}

}  // namespace
}  // namespace ff

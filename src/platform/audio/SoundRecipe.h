#pragma once
// The authored description of a generated sound: layers of oscillators or noise, each with a
// pitch sweep, an amplitude envelope, a filter and saturation, played once or as notes of a step
// pattern. A recipe with a tempo and bars renders to a seamless loop (music).
#include <string>
#include <vector>

#include "platform/reflect/Enum.h"
#include "platform/reflect/TypeInfo.h"

namespace ff {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
FF_ENUM_NAMES(Waveform, "Sine", "Square", "Saw", "Triangle", "Noise");

enum class FilterKind { None, LowPass, HighPass, BandPass };
FF_ENUM_NAMES(FilterKind, "None", "LowPass", "HighPass", "BandPass");

// One voice of a recipe. Times are in seconds, frequencies in Hz, levels 0..1.
struct SoundLayer {
    FF_RECORD(SoundLayer)
public:
    static void Describe(TypeBuilder<SoundLayer>& t);

    Waveform wave = Waveform::Sine;
    float frequency = 440;
    // The pitch each note sweeps to (exponentially); 0 keeps the pitch.
    float frequencyEnd = 0;
    // How long the sweep takes; 0 sweeps over the whole note.
    float sweep = 0;
    // Share of the period a square wave is high.
    float duty = 0.5f;
    // When the layer's first note starts, from the start of the sound.
    float start = 0;
    // How long a note without a pattern is held before its release.
    float duration = 0.2f;
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0;
    float release = 0.05f;
    float gain = 1;
    // -1 (left) to 1 (right); only in stereo recipes.
    float pan = 0;
    FilterKind filter = FilterKind::None;
    float cutoff = 1000;
    // The cutoff a note's filter sweeps to over the note; 0 keeps it.
    float cutoffEnd = 0;
    // Band-pass sharpness (centre frequency over bandwidth).
    float q = 1;
    // Saturation: 0 is clean, larger values squash the layer towards a square.
    float drive = 0;
    // Step pattern: tokens separated by spaces, one per step. A note name ("C4", "F#3", "Bb2"),
    // a chord ("C4+E4+G4"), "x" for the layer's own frequency, "." for a rest, "-" to hold the
    // previous note one more step.
    std::string pattern;
    // Seconds per pattern step; 0 takes the recipe's tempo.
    float step = 0;
    // Added to the recipe's seed for this layer's noise.
    int seed = 0;
};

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

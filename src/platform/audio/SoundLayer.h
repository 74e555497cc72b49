#pragma once
// One voice of a sound recipe: an oscillator or noise with a pitch sweep, an amplitude envelope,
// a filter and saturation, played once or as the notes of a step pattern.
#include <string>

#include "platform/reflect/Enum.h"
#include "platform/reflect/TypeInfo.h"

namespace ff {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
FF_ENUM_NAMES(Waveform, "Sine", "Square", "Saw", "Triangle", "Noise");

enum class FilterKind { None, LowPass, HighPass, BandPass };
FF_ENUM_NAMES(FilterKind, "None", "LowPass", "HighPass", "BandPass");

// Times are in seconds, frequencies in Hz, levels 0..1.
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

}  // namespace ff

#pragma once
// Reads the step patterns and note names of sound recipes ("C4 - E4 . G4+B4 x").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Result.h"

namespace ff {

class SoundPattern {
public:
    // One note of a pattern: it starts at `step` and is held for `steps` steps. An empty list of
    // frequencies means the layer's own frequency ("x").
    struct Note {
        int step = 0;
        int steps = 1;
        std::vector<float> frequencies;
    };

    // The notes of `text`; fails with the first token that is not a note, a rest or a hold.
    static Result<SoundPattern> Parse(std::string_view text);
    // Hz of a note name in equal temperament with A4 = 440 ("A4", "C#5", "Eb2", "C-1").
    static std::optional<float> NoteFrequency(std::string_view name);

    const std::vector<Note>& notes() const { return _notes; }
    // Steps the pattern covers, rests and holds included.
    int steps() const { return _steps; }

private:
    std::vector<Note> _notes;
    int _steps = 0;
};

}  // namespace ff

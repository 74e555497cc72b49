#include "platform/audio/SoundPattern.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace ff {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator, bool skipEmpty) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos)
            end = text.size();
        if (!skipEmpty || end > begin)
            parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t begin = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > begin)
            tokens.push_back(text.substr(begin, i - begin));
    }
    return tokens;
}

}  // namespace

std::optional<float> SoundPattern::NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    int octave = 0;
    const char* first = name.data() + at;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, octave);
    if (ec != std::errc() || end != last || octave < -1 || octave > 9)
        return std::nullopt;
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Result<SoundPattern> SoundPattern::Parse(std::string_view text) {
    SoundPattern pattern;
    for (std::string_view token : Tokens(text)) {
        const int step = pattern._steps++;
        if (token == ".")
            continue;
        if (token == "-") {
            if (pattern._notes.empty() || pattern._notes.back().step + pattern._notes.back().steps != step) {
                return Failure("\"-\" at step " + std::to_string(step + 1) + " holds no note");
            }
            ++pattern._notes.back().steps;
            continue;
        }
        Note note{step, 1, {}};
        if (token != "x") {
            for (std::string_view name : Split(token, '+', false)) {
                auto hz = NoteFrequency(name);
                if (!hz) {
                    return Failure("\"" + std::string(token) + "\" at step " + std::to_string(step + 1) +
                                   " is not a note (like C4, F#3, Bb2), a chord (C4+E4), x, . or -");
                }
                note.frequencies.push_back(*hz);
            }
        }
        pattern._notes.push_back(std::move(note));
    }
    return pattern;
}

}  // namespace ff

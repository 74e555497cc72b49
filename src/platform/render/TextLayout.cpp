/*
 * Text becomes placed lines in two steps. Wrap cuts it at newlines and hands each piece to
 * WrapParagraph, which packs words greedily; Place then measures each finished line and asks
 * LineOrigin for its corner. No state is kept between calls, and widths come solely from the
 * measure callback, so both steps need the same one for the lines to fit.
 */
#include "platform/render/TextLayout.h"

namespace ff {
namespace {

// Adds at least one line, even for an empty paragraph, so blank lines keep their height. Empty
// words are skipped, which collapses runs of spaces and drops leading and trailing ones.
void WrapParagraph(std::string_view paragraph, float maxWidth, const TextLayout::Measure& measure,
                   std::vector<std::string>& out) {
    std::string line;
    size_t pos = 0;
    while (pos <= paragraph.size()) {
        const size_t space = paragraph.find(' ', pos);
        const size_t end = space == std::string_view::npos ? paragraph.size() : space;
        const std::string_view word = paragraph.substr(pos, end - pos);
        if (!word.empty()) {
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The joined candidate is measured whole, so the space counts too. Without the empty
            // check, an overlong first word would push a blank line ahead of itself.
            if (!line.empty() && measure(candidate) > maxWidth) {
                out.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
        }
        pos = end + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> TextLayout::Wrap(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        WrapParagraph(
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start),
            maxWidth, measure, lines);
        if (newline == std::string_view::npos)
            break;
        // After a final newline this equals the text's size, which substr accepts, so "a\n" gives
        // "a" and an empty line.
        start = newline + 1;
    }
    return lines;
}

Vec2 TextLayout::LineOrigin(size_t index, size_t count, float width, const Rect& rect,
                            TextAlignment alignment, float lineHeight) {
    // With y up, two lines of 20 about a centre at 100 have their top at 120 and origins at 100
    // and 80.
    const float top = rect.center().y + lineHeight * static_cast<float>(count) * 0.5f;
    float x = rect.min.x;
    if (alignment == TextAlignment::Center)
        x = rect.center().x - width * 0.5f;
    if (alignment == TextAlignment::Right)
        x = rect.max.x - width;
    return {x, top - lineHeight * static_cast<float>(index + 1)};
}

std::vector<TextLine> TextLayout::Place(std::vector<std::string> lines, const Rect& rect,
                                        TextAlignment alignment, float lineHeight, const Measure& measure) {
    std::vector<TextLine> placed;
    placed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine line;
        line.width = measure(lines[i]);
        line.origin = LineOrigin(i, lines.size(), line.width, rect, alignment, lineHeight);
        line.text = std::move(lines[i]);
        placed.push_back(std::move(line));
    }
    return placed;
}

}  // namespace ff

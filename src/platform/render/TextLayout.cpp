#include "platform/render/TextLayout.h"

namespace ff {
namespace {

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
        start = newline + 1;
    }
    return lines;
}

std::vector<TextLine> TextLayout::Place(std::vector<std::string> lines, const Rect& rect,
                                        TextAlignment alignment, float lineHeight, const Measure& measure) {
    std::vector<TextLine> placed;
    placed.reserve(lines.size());
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = rect.center().y + blockHeight * 0.5f;
    for (std::string& text : lines) {
        TextLine line;
        line.width = measure(text);
        float x = rect.min.x;
        if (alignment == TextAlignment::Center)
            x = rect.center().x - line.width * 0.5f;
        if (alignment == TextAlignment::Right)
            x = rect.max.x - line.width;
        top -= lineHeight;
        line.origin = {x, top};
        line.text = std::move(text);
        placed.push_back(std::move(line));
    }
    return placed;
}

}  // namespace ff

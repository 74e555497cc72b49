#pragma once
// Breaks a label's text into lines that fit its rectangle and places each line by the label's
// alignment, the block centred vertically. Measuring is passed in, so the same layout serves
// the font renderer and tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

struct TextLine {
    std::string text;
    // Bottom-left corner of the line's box, in screen pixels (y up).
    Vec2 origin{0};
    float width = 0;
};

class TextLayout {
public:
    // The width in pixels of a piece of text at the layout's size.
    using Measure = std::function<float(std::string_view)>;

    // Words wrap at spaces to keep lines within the rectangle's width; "\n" always breaks. A
    // single word wider than the rectangle stays whole on its own line.
    static std::vector<std::string> Wrap(std::string_view text, float maxWidth, const Measure& measure);
    // Where line `index` of `count` (of the given width) starts: lines `lineHeight` pixels apart,
    // stacked downward, the block centred in `rect`.
    static Vec2 LineOrigin(size_t index, size_t count, float width, const Rect& rect, TextAlignment alignment,
                           float lineHeight);
    // Every line placed by LineOrigin.
    static std::vector<TextLine> Place(std::vector<std::string> lines, const Rect& rect,
                                       TextAlignment alignment, float lineHeight, const Measure& measure);
};

}  // namespace ff

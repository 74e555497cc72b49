#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"

namespace ff {
namespace {

// Every character 10 pixels wide, so widths are easy to reason about.
const TextLayout::Measure kMono = [](std::string_view s) { return 10.0f * static_cast<float>(s.size()); };

TEST(TextLayoutTest, WrapsAtSpacesToFitTheWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 100, {""}},
        {"hello world", 200, {"hello world"}},
        {"hello world", 110, {"hello world"}},  // exactly fits
        {"hello world", 100, {"hello", "world"}},
        {"one two three four", 90, {"one two", "three", "four"}},
        {"unbreakable", 30, {"unbreakable"}},  // a long word stays whole
        {"a  b", 100, {"a b"}},                // runs of spaces collapse
        {"first\nsecond line", 1000, {"first", "second line"}},
        {"x\n\ny", 1000, {"x", "", "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::Wrap(c.text, c.width, kMono), c.lines) << '"' << c.text << '"';
}

TEST(TextLayoutTest, PlacesLinesByAlignmentAndCentresTheBlock) {
    const Rect rect{{100, 200}, {300, 300}};  // centre (200, 250)
    struct Case {
        TextAlignment alignment;
        float firstX, secondX;
    };
    for (const Case c : {Case{TextAlignment::Left, 100, 100}, Case{TextAlignment::Center, 175, 185},
                         Case{TextAlignment::Right, 250, 270}}) {
        const auto lines = TextLayout::Place({"abcde", "abc"}, rect, c.alignment, 40, kMono);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].origin.x, c.firstX) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(lines[1].origin.x, c.secondX) << static_cast<int>(c.alignment);
        // Two lines of 40 px centred on y = 250: the block spans 210..290, the first line on top.
        EXPECT_FLOAT_EQ(lines[0].origin.y, 250);
        EXPECT_FLOAT_EQ(lines[1].origin.y, 210);
        EXPECT_FLOAT_EQ(lines[0].width, 50);
    }
}

}  // namespace
}  // namespace ff

/*
 * Checks how text_shadow::Compose turns a one-byte-per-pixel text bitmap into an image holding
 * both the text and its shifted shadow, and how OffsetFor picks the shift. Tiny bitmaps are
 * composed at known offsets and single pixels are read back through the Text and Shadow helpers.
 * The result grows by the offset so that the shadow has room.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/TextShadow.h"

namespace ff {
namespace {

// A 3 x 2 line of text (stride 4, the last byte of each row padding) with one opaque pixel.
struct Fixture {
    // The 99s are padding: they would show up as stray coverage if rows were read by width instead
    // of stride.
    std::vector<std::uint8_t> alpha = {0, 255, 0, 99,  //
                                       0, 0,   0, 99};
    ShadowedText Compose(Vec2 offset) const { return text_shadow::Compose(alpha.data(), 3, 2, 4, offset); }
};

// Coverage holds two bytes per pixel, text first and shadow second. In a result 4 wide, pixel (2,
// 1) has its text at (1 * 4 + 2) * 2 = 12 and its shadow at 13. Neither helper checks bounds.
int Text(const ShadowedText& s, int x, int y) {
    return s.coverage[(static_cast<size_t>(y) * s.width + x) * 2];
}
int Shadow(const ShadowedText& s, int x, int y) {
    return s.coverage[(static_cast<size_t>(y) * s.width + x) * 2 + 1];
}

// Offset (1, 1) turns 3 x 2 into 4 x 3. The text stays at (1, 0) and its shadow lands on (2, 1);
// every other pixel must be 0 in both channels.
TEST(TextShadowTest, TheShadowIsTheTextMovedByTheOffset) {
    const ShadowedText s = Fixture().Compose({1, 1});
    ASSERT_EQ(s.width, 4);
    ASSERT_EQ(s.height, 3);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            EXPECT_EQ(Text(s, x, y), x == 1 && y == 0 ? 255 : 0) << x << "," << y;
            EXPECT_EQ(Shadow(s, x, y), x == 2 && y == 1 ? 255 : 0) << x << "," << y;
        }
}

TEST(TextShadowTest, AFractionalOffsetSpreadsTheShadowAsLinearFilteringWould) {
    struct Case {
        const char* name;
        Vec2 offset;
        int x, y, expected;
    };
    // Each shadow pixel samples the text at its own position minus the offset. With x offset 1.5,
    // pixel 2 samples 0.5, halfway between 0 and 255, giving 127.5. With y offset 1.25, row 2
    // samples 0.75, a quarter of the opaque row, giving 63.75; row 1 samples -0.25, which clamps
    // to row 0 and stays 255.
    const Case cases[] = {
        {"half a pixel right: shared with the pixel it came from", {1.5f, 1}, 2, 1, 128},
        {"half a pixel right: the rest on the next", {1.5f, 1}, 3, 1, 128},
        {"a quarter pixel down: the top row's edge is held, as clamped filtering does",
         {1, 1.25f},
         2,
         1,
         255},
        {"a quarter pixel down: a quarter of it reaches the row below", {1, 1.25f}, 2, 2, 64},
    };
    for (const Case& c : cases) {
        // The tolerance of 1 below accepts either rounding of values such as 127.5.
        const ShadowedText s = Fixture().Compose(c.offset);
        EXPECT_NEAR(Shadow(s, c.x, c.y), c.expected, 1) << c.name;
    }
}

TEST(TextShadowTest, TheShadowFollowsTheTextsEdgesAndNothingLiesOutsideThem) {
    // The right column is opaque: its shadow keeps the full column, and nothing shows where the
    // offset leads back outside the text.
    const std::vector<std::uint8_t> alpha = {0, 255, 0, 255};
    const ShadowedText s = text_shadow::Compose(alpha.data(), 2, 2, 2, {1, 1});
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(Shadow(s, 2, 1), 255);
    EXPECT_EQ(Shadow(s, 2, 2), 255);
    EXPECT_EQ(Shadow(s, 0, 1), 0);
    EXPECT_EQ(Shadow(s, 1, 0), 0) << "the shadow starts where the offset puts it";
}

// At size 40 the shift is larger down than across, 2.4 against 2.0; at size 10 both axes are held
// at 1.
TEST(TextShadowTest, OffsetGrowsWithTheTextButIsAtLeastAPixel) {
    EXPECT_EQ(text_shadow::OffsetFor(10), Vec2(1, 1));
    EXPECT_NEAR(text_shadow::OffsetFor(40).x, 2.0f, 1e-5f);
    EXPECT_NEAR(text_shadow::OffsetFor(40).y, 2.4f, 1e-5f);
    // A zero width gives an empty result even with a height of 5, and the null pixels must not be
    // read.
    EXPECT_TRUE(text_shadow::Compose(nullptr, 0, 5, 0, {1, 1}).coverage.empty());
}

}  // namespace
}  // namespace ff

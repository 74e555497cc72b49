/*
 * Checks patterns that both write and read dates. Compile refuses a pattern with a letter run it
 * does not support; a compiled one must give back through Parse the moment that Format wrote. The
 * words for the two day halves are passed in with each call.
 */
#include <gtest/gtest.h>

#include "platform/time/DatePattern.h"

namespace ff {
namespace {

DatePattern Compiled(std::string_view pattern) {
    // A function that returns a value cannot use ASSERT, so a failure is recorded and an empty
    // pattern is returned in its place.
    const auto compiled = DatePattern::Compile(pattern);
    EXPECT_TRUE(compiled.has_value()) << pattern;
    return compiled.value_or(*DatePattern::Compile(""));
}

}  // namespace

TEST(DatePattern, RefusesLetterRunsItCannotWriteBack) {
    // The last pattern has two good runs, but its "yy" is enough to refuse the whole.
    for (const char* pattern : {"ddd", "MMMM", "yy", "y", "yyyyy", "hhh", "t", "ttt", "sss", "dd/MM/yy"}) {
        EXPECT_FALSE(DatePattern::Compile(pattern).has_value()) << pattern;
    }
}

TEST(DatePattern, OtherLettersAreLiteralText) {
    const DatePattern pattern = Compiled("yyyy-MM-ddTHH:mm:ss");
    const DateTime moment = *DateTime::Make(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(pattern.Format(moment, {}), "2026-03-04T05:06:07");
    EXPECT_EQ(pattern.Parse("2026-03-04T05:06:07", {}), moment);
}

TEST(DatePattern, DesignatorsMayComeFirstAndBeAnyText) {
    // A culture that writes its day half before the time in its own script.
    const DatePattern::Designators halves{"\xe5\x8d\x88\xe5\x89\x8d", "\xe5\x8d\x88\xe5\xbe\x8c"};
    const DatePattern pattern = Compiled("yyyy/MM/dd tt h:mm:ss");
    // 18:30 is written as 6:30 with the second half's word, and reading adds the 12 hours back.
    const DateTime evening = *DateTime::Make(2026, 3, 4, 18, 30);
    const std::string text = pattern.Format(evening, halves);
    EXPECT_EQ(text, "2026/03/04 \xe5\x8d\x88\xe5\xbe\x8c 6:30:00");
    EXPECT_EQ(pattern.Parse(text, halves), evening);
    // "AM" is neither of the two words given, so the text is not read at all.
    EXPECT_EQ(pattern.Parse("2026/03/04 AM 6:30:00", halves), std::nullopt);
}

TEST(DatePattern, ADesignatorThatStartsWithTheOtherIsStillRead) {
    // "P" also begins "PM": matched too early, it would leave an "M" unread. "6 PM" is 6 + 12 = 18
    // hours. Parts the pattern lacks come out as the first day of year 1.
    const DatePattern::Designators halves{"P", "PM"};
    const DatePattern pattern = Compiled("h tt");
    EXPECT_EQ(pattern.Parse("6 PM", halves), DateTime::Make(1, 1, 1, 18));
    EXPECT_EQ(pattern.Parse("6 P", halves), DateTime::Make(1, 1, 1, 6));
}

}  // namespace ff

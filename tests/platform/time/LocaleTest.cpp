/*
 * Checks how cultures write a moment as text, read it back strictly, and are found by name or from
 * the environment. The tables pin exact output per culture, while loops over all cultures check
 * round trips, truncations and random edits. Further tests show that one culture's text can mean
 * another date, or nothing, to another, and that the invariant form does not depend on the device.
 * The device culture is shared state, made of an override and three environment variables, so
 * tests that change it must put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/time/Locale.h"

namespace ff {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto moment = DateTime::Make(year, month, day, hour, minute, second);
    EXPECT_TRUE(moment.has_value());
    return moment.value_or(DateTime{});
}

// An unknown name fails the expectation, and the invariant culture stands in so that the test can
// go on to its other cases.
Locale Named(std::string_view name) {
    const auto locale = Locale::FromName(name);
    EXPECT_TRUE(locale.has_value()) << name;
    return locale.value_or(Locale::Invariant());
}

// Dates that have tripped up date code before: leap days, the ends of the year, both sides of noon
// and midnight, one- and two-digit fields, and the ends of the four-digit year.
constexpr std::size_t MomentCount = 11;
const DateTime& Moments(std::size_t i) {
    // Built on the first call, so the expectations inside At run within a test and not during
    // static initialisation. Keep the entries equal to MomentCount: too many do not compile, while
    // too few leave default moments at the end.
    static const DateTime moments[MomentCount] = {
        At(2024, 2, 29, 12),          At(2026, 12, 31, 23, 59, 59), At(2027, 1, 1),
        At(2026, 1, 5, 9, 5, 3),      At(2026, 10, 12, 0, 30),      At(2026, 10, 12, 12, 30),
        At(2026, 10, 12, 11, 59, 59), At(2026, 7, 4, 13),           DateTime::MinValue(),
        DateTime::MaxValue(),         At(2000, 2, 29, 1, 2, 3),
    };
    return moments[i];
}

}  // namespace

TEST(LocaleFormat, WritesTheShortDateASpaceAndTheLongTime) {
    struct Case {
        const char* culture;
        DateTime moment;
        const char* expected;
    };
    // On the 12-hour clock midnight and noon are both written as 12, and 13 becomes 1 PM. Padding
    // differs by field as well as by culture: for 5 January at 9:05:03, es-ES pads neither day,
    // month nor hour, ru-RU pads the date but not the hour, and it-IT pads them all.
    const Case cases[] = {
        {"en-US", At(2026, 12, 21), "12/21/2026 12:00:00 AM"},
        {"en-US", At(2026, 12, 21, 12), "12/21/2026 12:00:00 PM"},
        {"en-US", At(2026, 1, 5, 13, 5, 9), "1/5/2026 1:05:09 PM"},
        {"en-US", At(2026, 1, 5, 0, 30), "1/5/2026 12:30:00 AM"},
        {"en-US", At(2026, 1, 5, 11, 59, 59), "1/5/2026 11:59:59 AM"},
        {"en-US", At(2026, 1, 5, 23, 59, 59), "1/5/2026 11:59:59 PM"},
        {"en-US", DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
        {"en-GB", At(2026, 12, 21), "21/12/2026 00:00:00"},
        {"en-GB", At(2026, 1, 5, 13, 5, 9), "05/01/2026 13:05:09"},
        {"de-DE", At(2026, 12, 21), "21.12.2026 00:00:00"},
        {"de-DE", At(2026, 3, 4, 9, 8, 7), "04.03.2026 09:08:07"},
        {"fr-FR", At(2026, 3, 4, 12), "04/03/2026 12:00:00"},
        {"ja-JP", At(2026, 12, 21), "2026/12/21 0:00:00"},
        {"ja-JP", At(2026, 1, 5, 13, 5, 9), "2026/01/05 13:05:09"},
        {"es-ES", At(2026, 1, 5, 9, 5, 3), "5/1/2026 9:05:03"},
        {"it-IT", At(2026, 1, 5, 9, 5, 3), "05/01/2026 09:05:03"},
        {"pt-BR", At(2026, 1, 5, 9, 5, 3), "05/01/2026 09:05:03"},
        {"ru-RU", At(2026, 1, 5, 9, 5, 3), "05.01.2026 9:05:03"},
        {"zh-CN", At(2026, 1, 5, 9, 5, 3), "2026/1/5 9:05:03"},
        {"invariant", At(2026, 1, 5, 13, 5, 9), "01/05/2026 13:05:09"},
        {"invariant", At(2026, 12, 21), "12/21/2026 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Named(c.culture).Format(c.moment), c.expected) << c.culture << " " << c.moment;
    }
}

TEST(LocaleParse, ReadsBackWhatEveryCultureWrites) {
    // The same culture writes and reads, so a date such as 12 October, with day and month both
    // possible as months, must come back unswapped.
    for (const auto& locale : Locale::All()) {
        for (std::size_t i = 0; i < MomentCount; ++i) {
            const std::string text = locale.Format(Moments(i));
            EXPECT_EQ(locale.Parse(text), Moments(i)) << locale.Name() << " \"" << text << "\"";
        }
    }
}

TEST(LocaleParse, RejectsEveryTruncationOfValidText) {
    for (const auto& locale : Locale::All()) {
        // The moment has two digits in each field but the year, so cuts also fall inside fields.
        // In a 24-hour culture the longest cut ends in "10:11:1", which fails because seconds need
        // two digits; in en-US it ends in a lone "A". Length 0 covers empty text.
        const std::string text = locale.Format(At(2026, 12, 21, 10, 11, 12));
        for (std::size_t length = 0; length < text.size(); ++length) {
            EXPECT_FALSE(locale.Parse(text.substr(0, length)))
                << locale.Name() << " \"" << text.substr(0, length) << "\"";
        }
    }
}

TEST(LocaleParse, RejectsTextThatDoesNotFitThePattern) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // A pattern must match the whole text, with no extra spaces or trailing words. 12-hour fields
    // run from 1 to 12, so both "0:00:00 AM" and "13:00:00 PM" fail. Years take exactly four
    // digits and start at 1, and minutes take two. Fields a culture pads must be padded on reading
    // too, so en-GB refuses "1/12/2026".
    const Case cases[] = {
        {"en-US", ""},
        {"en-US", "garbage"},
        {"en-US", "13/45/2026 12:00:00 AM"},
        {"en-US", "13/21/2026 12:00:00 AM"},
        {"en-US", "12/21/2026 12:00:00 AM and then some"},
        {"en-US", "12/21/2026 12:00:00 AM "},
        {"en-US", " 12/21/2026 12:00:00 AM"},
        {"en-US", "12/21/2026 12:00 AM"},
        {"en-US", "12/21/2026 12:00:00"},
        {"en-US", "12/21/2026 12:00:00 XM"},
        {"en-US", "12/21/2026 0:00:00 AM"},
        {"en-US", "12/21/2026 13:00:00 PM"},
        {"en-US", "2/30/2026 1:00:00 AM"},
        {"en-US", "2/29/2025 1:00:00 AM"},
        {"en-US", "123/21/2026 1:00:00 AM"},
        {"en-US", "+1/21/2026 1:00:00 AM"},
        {"en-US", "12/21/26 12:00:00 AM"},
        {"en-US", "12/21/20266 12:00:00 AM"},
        {"en-US", "12/21/2026 12:0:00 AM"},
        {"en-GB", "21/12/2026 25:00:00"},
        {"en-GB", "21/12/2026 24:00:00"},
        {"en-GB", "30/02/2026 00:00:00"},
        {"en-GB", "1/12/2026 00:00:00"},
        {"en-GB", "21/12/2026 00:60:00"},
        {"en-GB", "21/12/2026 00:00:60"},
        {"en-GB", "21/12/0000 00:00:00"},
        {"en-GB", "21/12/2026 00:00:00 AM"},
        {"en-GB", "21/12/2026  00:00:00"},
        {"en-GB", "21-12-2026 00:00:00"},
        {"de-DE", "21/12/2026 00:00:00"},
        {"de-DE", "21.12.2026"},
        {"de-DE", "00.12.2026 00:00:00"},
        {"ja-JP", "2026/12/21 24:00:00"},
        {"ja-JP", "2026/12/21 100:00:00"},
        {"es-ES", "32/1/2026 9:05:03"},
        {"invariant", "12/21/2026 12:00:00 AM"},
        {"invariant", "1/5/2026 13:05:09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Named(c.culture).Parse(c.text), std::nullopt) << c.culture << " \"" << c.text << "\"";
    }
}

TEST(LocaleParse, OneLetterFieldsTakeOneOrTwoDigits) {
    struct Case {
        const char* culture;
        const char* text;
        DateTime expected;
    };
    // Reading is looser than writing here: padded fields and lower-case "pm" are taken although
    // the culture writes "1/5/2026 1:05:09 PM". Text that was accepted may therefore differ from
    // what Format gives for the same moment.
    const Case cases[] = {
        {"en-US", "01/05/2026 01:05:09 PM", At(2026, 1, 5, 13, 5, 9)},
        {"en-US", "1/5/2026 1:05:09 pm", At(2026, 1, 5, 13, 5, 9)},
        {"en-US", "12/21/2026 12:00:00 am", At(2026, 12, 21)},
        {"es-ES", "05/01/2026 09:05:03", At(2026, 1, 5, 9, 5, 3)},
        {"ja-JP", "2026/01/05 09:05:03", At(2026, 1, 5, 9, 5, 3)},
        {"zh-CN", "2026/01/05 09:05:03", At(2026, 1, 5, 9, 5, 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Named(c.culture).Parse(c.text), c.expected) << c.culture << " " << c.text;
}

TEST(LocaleParse, NeverFailsLoudlyOnArbitraryText) {
    // Whatever it accepts must be a real moment that writes back to text it reads the same way.
    std::mt19937 random(20261221);
    // Digits, separators and the AM/PM letters keep some edits close to valid text. The last three
    // bytes lie outside ASCII and are negative where char is signed, so character checks meet such
    // values too.
    const std::string alphabet = "0123456789/.: APMapm-\xe5\x8d\x88";
    int accepted = 0;
    for (const auto& locale : Locale::All()) {
        const std::string valid = locale.Format(At(2026, 12, 21, 10, 11, 12));
        for (int round = 0; round < 2000; ++round) {
            std::string text = valid;
            // One to three replacements, perhaps at the same place. The length stays that of the
            // valid text, and the generator's fixed seed gives the same edits on each run.
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                text[random() % text.size()] = alphabet[random() % alphabet.size()];
            }
            const auto parsed = locale.Parse(text);
            if (parsed) {
                ++accepted;
                // Moments are compared, not texts, because a culture may read "01" where it writes
                // "1".
                EXPECT_EQ(locale.Parse(locale.Format(*parsed)), parsed) << locale.Name() << " " << text;
            }
        }
    }
    // Edits that keep the text valid (a digit for a digit) must have reached the check above.
    EXPECT_GT(accepted, 0);
}

TEST(LocaleAmbiguity, DayFirstAndMonthFirstCulturesDoNotShareText) {
    struct Case {
        const char* writer;
        const char* reader;
        DateTime written;
        std::optional<DateTime> read;
    };
    // An empty result means that the reader must refuse the text. For 12 November 14:00, en-US
    // writes "11/12/2026 2:00:00 PM": the date would fit en-GB, but the one-digit hour and the PM
    // do not.
    const Case cases[] = {
        // 4 March written day-first reads as 3 April month-first: the same text, a different date.
        {"en-GB", "invariant", At(2026, 3, 4), At(2026, 4, 3)},
        {"fr-FR", "invariant", At(2026, 3, 4, 15), At(2026, 4, 3, 15)},
        // Past the twelfth the day is no month at all.
        {"en-GB", "invariant", At(2026, 3, 13), std::nullopt},
        // US text has AM/PM and unpadded fields; a day-first 24-hour reader takes none of it.
        {"en-US", "en-GB", At(2026, 3, 4), std::nullopt},
        {"en-US", "en-GB", At(2026, 11, 12, 14), std::nullopt},
        {"de-DE", "en-GB", At(2026, 3, 4), std::nullopt},
        // Cultures that share a pattern do share text.
        {"en-GB", "fr-FR", At(2026, 3, 4, 15), At(2026, 3, 4, 15)},
    };
    for (const auto& c : cases) {
        const std::string text = Named(c.writer).Format(c.written);
        EXPECT_EQ(Named(c.reader).Parse(text), c.read)
            << c.writer << " wrote \"" << text << "\" for " << c.reader;
    }
}

TEST(LocaleInvariant, IsTheFixedFormWhateverTheDevice) {
    const DateTime moment = At(2026, 1, 5, 13, 5, 9);
    const std::string expected = "01/05/2026 13:05:09";
    for (const auto& device : Locale::All()) {
        Locale::SetDeviceOverride(device);
        EXPECT_EQ(Locale::FormatInvariant(moment), expected) << device.Name();
        EXPECT_EQ(Locale::ParseInvariant(expected), moment) << device.Name();
        // The day is 13 so that no other culture's text can pass as month-first. A day-first
        // culture puts 13 where the month belongs, and en-US writes "1/13/2026 1:05:09 PM", whose
        // month is not padded. Only the invariant culture itself reads back.
        EXPECT_EQ(Locale::ParseInvariant(device.Format(At(2026, 1, 13, 13, 5, 9))),
                  device == Locale::Invariant() ? std::optional(At(2026, 1, 13, 13, 5, 9)) : std::nullopt)
            << device.Name();
    }
    // This test has no fixture to clean up for it, so the override is removed here. The
    // expectations above do not end the test when they fail, so this line is still reached.
    Locale::ClearDeviceOverride();
    for (std::size_t i = 0; i < MomentCount; ++i) {
        EXPECT_EQ(Locale::ParseInvariant(Locale::FormatInvariant(Moments(i))), Moments(i));
    }
}

TEST(LocaleName, ReadsCanonicalAndPosixForms) {
    struct Case {
        const char* name;
        const char* canonical;
    };
    // The encoding after a dot and the modifier after "@" are dropped, "_" counts as "-", and
    // letter case in language and region does not matter. A bare language picks one culture, as
    // "ja" gives ja-JP. "C" and "POSIX" stand for en-US, but an empty name means the invariant
    // culture.
    const Case cases[] = {
        {"de-DE", "de-DE"},
        {"de_DE", "de-DE"},
        {"de_DE.UTF-8", "de-DE"},
        {"de_DE.utf8@euro", "de-DE"},
        {"de_DE@euro", "de-DE"},
        {"DE-de", "de-DE"},
        {"en_GB.ISO-8859-1", "en-GB"},
        {"ja_JP.eucJP", "ja-JP"},
        {"ja", "ja-JP"},
        {"en", "en-US"},
        {"C", "en-US"},
        {"C.UTF-8", "en-US"},
        {"POSIX", "en-US"},
        {"", "invariant"},
        {"invariant", "invariant"},
        {"zh_CN.GB18030", "zh-CN"},
    };
    for (const auto& c : cases) {
        const auto locale = Locale::FromName(c.name);
        // A fatal check, because the optional is dereferenced on the next line.
        ASSERT_TRUE(locale.has_value()) << c.name;
        EXPECT_EQ(locale->Name(), c.canonical) << c.name;
    }
}

TEST(LocaleName, RejectsCulturesTheGameDoesNotKnow) {
    // A known language with an unknown region does not fall back: "de-AT" fails although "ja"
    // alone works. ".UTF-8" and "@euro" fail even though an empty name is accepted, and "c" fails
    // because that name, unlike "DE-de", must match in case.
    for (const char* name : {"xx-YY", "de-AT", "en-IN", "klingon", "de-", "-DE", "de-DE-x", "de_DE_x",
                             ".UTF-8", "@euro", "c", "de DE", "de--DE"}) {
        EXPECT_EQ(Locale::FromName(name), std::nullopt) << name;
    }
}

TEST(LocaleName, EveryCultureIsFoundByItsOwnName) {
    // This also requires names to be unique, since two different cultures sharing one could not
    // both be found by it.
    for (const auto& locale : Locale::All())
        EXPECT_EQ(Locale::FromName(locale.Name()), locale) << locale.Name();
}

// Clears the locale variables for each test and puts them back afterwards, so neither the machine's
// settings nor another test's leak in.
class LocaleDevice : public testing::Test {
protected:
    // Listed from strongest to weakest. SetEnvironment's arguments and the saved values use the
    // same positions, so a change of order must be made in all of them.
    static constexpr const char* Variables[] = {"LC_ALL", "LC_TIME", "LANG"};

    void SetUp() override {
        for (const char* variable : Variables) {
            const char* value = std::getenv(variable);
            // Copied into a string before unsetenv, since the pointer from getenv may not outlive
            // a change to the environment. An empty optional marks a variable that was unset,
            // which is not the same as one set to "".
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(variable);
        }
        Locale::ClearDeviceOverride();
    }

    void TearDown() override {
        for (std::size_t i = 0; i < _saved.size(); ++i) {
            if (_saved[i]) {
                // The final 1 lets the saved value replace whatever the test left there.
                setenv(Variables[i], _saved[i]->c_str(), 1);
            } else {
                unsetenv(Variables[i]);
            }
        }
        Locale::ClearDeviceOverride();
    }

    // nullptr leaves the variable unset.
    static void SetEnvironment(const char* lcAll, const char* lcTime, const char* lang) {
        const char* values[] = {lcAll, lcTime, lang};
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(Variables[i], values[i], 1);
            } else {
                // Needed because several cases run within one test, and a value from the case
                // before would otherwise still be set.
                unsetenv(Variables[i]);
            }
        }
    }

private:
    // Holds the values found by SetUp, one for each entry of Variables and in the same order.
    std::vector<std::optional<std::string>> _saved;
};

TEST_F(LocaleDevice, FollowsThePosixOrderOfTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* expected;
    };
    // An empty variable counts as unset and passes the choice on, so "" before fr_FR gives fr-FR.
    // "C" is a real setting and ends the search: with LC_TIME as "C" and LANG as ru_RU the result
    // is en-US.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en-US"},
        {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR"},
        {"ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "ja-JP"},
        {"ja_JP.UTF-8", nullptr, "de_DE.UTF-8", "ja-JP"},
        {"", "fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR"},
        {"", "", "de_DE.UTF-8", "de-DE"},
        {"", "", "", "en-US"},
        // The first variable that is set decides, even for a culture the game does not know.
        {"xx_YY.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "en-US"},
        {nullptr, nullptr, "C.UTF-8", "en-US"},
        {nullptr, nullptr, "POSIX", "en-US"},
        {nullptr, "C", "ru_RU.UTF-8", "en-US"},
    };
    for (const auto& c : cases) {
        // The environment changes between calls with no reset of the locale, so Device has to look
        // at it again each time and may not keep an earlier answer.
        SetEnvironment(c.lcAll, c.lcTime, c.lang);
        EXPECT_EQ(Locale::Device().Name(), c.expected)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcTime ? c.lcTime : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(LocaleDevice, OverrideBeatsTheEnvironmentUntilCleared) {
    // German differs from the en-US default, so the last check proves that clearing the override
    // returns to the environment and not merely to the default.
    SetEnvironment("de_DE.UTF-8", nullptr, nullptr);
    Locale::SetDeviceOverride(Named("ja-JP"));
    EXPECT_EQ(Locale::Device().Name(), "ja-JP");
    EXPECT_EQ(Locale::Device().Format(At(2026, 12, 21)), "2026/12/21 0:00:00");
    Locale::ClearDeviceOverride();
    EXPECT_EQ(Locale::Device().Name(), "de-DE");
}

}  // namespace ff

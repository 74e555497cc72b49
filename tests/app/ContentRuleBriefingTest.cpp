// What a level's briefing promises, as the content checker reads it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/ContentRuleBriefing.h"

namespace ff {
namespace {

// Feeds short level briefings to EnemiesCountedIn and compares the count it reads out of the prose
// with the expected one. A row runs as a test of its own under the name it carries, so a failure
// points at one sentence. The rows mark the limits of the search: counts in one sentence add up,
// while a full stop, too many words in between or a missing enemy word leave no count.
struct BriefingCase {
    const char* name;
    const char* briefing;
    // nullopt means the briefing promises no number, which is not the same as promising zero.
    std::optional<int> counted;
};
void PrintTo(const BriefingCase& c, std::ostream* out) {
    *out << c.name;
}

class EnemiesCountedInTest : public ::testing::TestWithParam<BriefingCase> {};

TEST_P(EnemiesCountedInTest, CountsOnlyNumbersThatNameEnemies) {
    EXPECT_EQ(EnemiesCountedIn(GetParam().briefing), GetParam().counted) << GetParam().briefing;
}

// gtest needs the row names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Briefings, EnemiesCountedInTest,
    ::testing::Values(
        BriefingCase{"WordThroughAPossessive", "Two of Vargo's runners are waiting behind the bar.", 2},
        BriefingCase{"CapitalisedAtTheStart", "THREE THUGS guard the door.", 3},
        BriefingCase{"Digits", "Clear the 12 guards off the pier.", 12},
        BriefingCase{"SeveralCountsAddUp", "Two runners and three guards hold the yard.", 5},
        BriefingCase{"AdjectivesAndACommaBetween", "Four big, angry men", 4},
        BriefingCase{"AWordOrTwoBetween", "Four hired street thugs wait.", 4},
        BriefingCase{"NoEnemyWordNearby", "Level three of the deck is where they meet.", std::nullopt},
        BriefingCase{"ClauseEndsTheSearch", "Count to three. Thugs wait upstairs.", std::nullopt},
        BriefingCase{"TooFarAway", "Five crates and a long dark empty corridor of guards.", std::nullopt},
        BriefingCase{"NoNumberAtAll", "The last train is late and the platform is full of the wrong people.",
                     std::nullopt},
        BriefingCase{"AnotherClauseBetween", "Pier nine and its goons.", std::nullopt},
        BriefingCase{"SingularOne", "One guard stands at the gate.", 1},
        BriefingCase{"Empty", "", std::nullopt}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ff

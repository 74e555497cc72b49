/*
 * Pins the preference keys that keep progress: a prefix and the index without padding, so 12 gives
 * level12, while the plain level key stays apart from level0. A changed key would no longer find
 * values already stored.
 */
#include <gtest/gtest.h>

#include "core/Helper.h"

namespace ff {

TEST(HelperPrefKeys, FamilyKeysAreThePrefixAndPlainDigits) {
    struct Case {
        std::string key;
        std::string expected;
    };
    const Case cases[] = {
        {Helper::PrefKeys::UnlockKey(0), "unlock0"},
        {Helper::PrefKeys::LevelUnlockKey(12), "level12"},
        {Helper::PrefKeys::LevelUnlockKey(0), "level0"},
        {Helper::PrefKeys::UnlockKey(3), "unlock3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(HelperPrefKeys, ThePlainLevelKeyIsNotAFamilyMember) {
    EXPECT_NE(std::string(Helper::PrefKeys::Level), Helper::PrefKeys::LevelUnlockKey(0));
    EXPECT_EQ(Helper::PrefKeys::Level, "level");
}

}  // namespace ff

/*
 * Checks LoadingTips::Pick, which turns a tip count, the index shown last and a draw between 0 and
 * 1 into the next index. One test sweeps the draw in steps of a thousandth for several lists, and
 * the other pins the counts of one and zero.
 */
#include <gtest/gtest.h>

#include <set>

#include "menus/LoadingTips.h"

namespace ff {
namespace {

// Draws across 0..1 reach every tip but the one shown last, and never leave the list.
TEST(LoadingTipsTest, EveryDrawLandsOnATipOtherThanTheLastShown) {
    struct Case {
        int count;
        int previous;
    };
    for (const Case c : {Case{5, -1}, Case{5, 0}, Case{5, 2}, Case{5, 4}, Case{2, 1}, Case{3, 7}}) {
        std::set<int> reached;
        for (int i = 0; i <= 1000; ++i) {
            const int tip = LoadingTips::Pick(c.count, c.previous, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(tip, 0);
            ASSERT_LT(tip, c.count);
            EXPECT_NE(tip, c.previous) << c.count << " tips, " << c.previous << " before";
            reached.insert(tip);
        }
        // Only an index inside the list is excluded: 5 tips after tip 2 leave four to reach, while
        // -1, or 7 in a list of 3, leaves them all.
        const bool previousInList = c.previous >= 0 && c.previous < c.count;
        EXPECT_EQ(static_cast<int>(reached.size()), previousInList ? c.count - 1 : c.count);
    }
}

TEST(LoadingTipsTest, OneTipIsAlwaysShownAndNoneLeavesTheLabelAlone) {
    EXPECT_EQ(LoadingTips::Pick(1, 0, 0.7f), 0);
    EXPECT_EQ(LoadingTips::Pick(0, -1, 0.5f), -1);
}

}  // namespace
}  // namespace ff

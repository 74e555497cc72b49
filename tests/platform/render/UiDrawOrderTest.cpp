/*
 * Checks the painting order that UiDrawOrder::Compute gives for a list of items, each with a kind
 * and a footprint. The result is a list of indices into the items. Two aims meet here: overlapping
 * items must keep their list order, while the rest may move so that the kind changes less often
 * along the way. The tests build items with At, run them through Order, and measure the result
 * with PositionOf and Switches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/UiDrawOrder.h"

namespace ff {
namespace {

using Kind = UiDrawOrder::Kind;

UiDrawOrder::Item At(Kind kind, float x, float y, float size = 10) {
    return {kind, Rect{{x, y}, {x + size, y + size}}};
}

std::vector<std::uint32_t> Order(const std::vector<UiDrawOrder::Item>& items) {
    UiDrawOrder order;
    std::vector<std::uint32_t> result;
    order.Compute(items, result);
    return result;
}

// An item that is not in the order gives order.size(), one past the last position, so it counts as
// painted after all the others.
size_t PositionOf(const std::vector<std::uint32_t>& order, std::uint32_t item) {
    return static_cast<size_t>(std::find(order.begin(), order.end(), item) - order.begin());
}

// How often the painter would switch from one kind of command to another.
int Switches(const std::vector<UiDrawOrder::Item>& items, const std::vector<std::uint32_t>& order) {
    // Panel, Label, Panel gives 2; an order of one item or none gives 0, as the loop starts at the
    // second.
    int switches = 0;
    for (size_t i = 1; i < order.size(); ++i) switches += items[order[i]].kind != items[order[i - 1]].kind;
    return switches;
}

TEST(UiDrawOrderTest, ARowOfButtonsWithLabelsIsPaintedAsAllPanelsThenAllLabels) {
    std::vector<UiDrawOrder::Item> items;
    for (int i = 0; i < 8; ++i) {
        // Panels are 10 wide and 20 apart, so no button touches another. For i = 1 the panel spans
        // x 20 to 30 and its label 22 to 28, which leaves that pair as the only overlap.
        items.push_back(At(Kind::Panel, 20.0f * static_cast<float>(i), 0));
        items.push_back(At(Kind::Label, 20.0f * static_cast<float>(i) + 2, 2, 6));
    }
    const auto order = Order(items);
    // In list order the kinds alternate over 16 items, which would be 15 switches.
    EXPECT_EQ(Switches(items, order), 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_LT(PositionOf(order, 2 * i), PositionOf(order, 2 * i + 1))
            << "button " << i << " under its label";
}

TEST(UiDrawOrderTest, EveryOverlappingPairKeepsItsOrder) {
    // A panel, its label, a panel over both (a pop-up), its label, and an overlay over everything,
    // with unrelated commands elsewhere on the screen in between.
    const std::vector<UiDrawOrder::Item> items = {At(Kind::Panel, 0, 0, 100),      At(Kind::Label, 200, 0),
                                                  At(Kind::Label, 10, 10, 20),     At(Kind::Panel, 300, 0),
                                                  At(Kind::Panel, 5, 5, 50),       At(Kind::Label, 8, 8, 20),
                                                  At(Kind::ShapedPanel, 400, 400), At(Kind::Label, 500, 0),
                                                  At(Kind::Panel, 0, 0, 1000),     At(Kind::Label, 600, 600)};
    const auto order = Order(items);
    ASSERT_EQ(order.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Rect& a = items[i].footprint;
            const Rect& b = items[j].footprint;
            const bool overlap =
                a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
            if (overlap) {
                EXPECT_LT(PositionOf(order, i), PositionOf(order, j)) << i << " is under " << j;
            }
        }
    // Painting in plain list order would switch 7 times, so the result must do better than leaving
    // the list alone.
    EXPECT_LT(Switches(items, order), 7);
}

TEST(UiDrawOrderTest, CommandsThatDrawNothingAndTouchingEdgesDoNotHoldOthersBack) {
    const std::vector<UiDrawOrder::Item> items = {
        At(Kind::Label, 0, 0),
        {Kind::Panel, Rect{}},   // draws nothing
        At(Kind::Panel, 10, 0),  // shares only an edge with the label
        At(Kind::Panel, 0, 0),   // over the label
    };
    const auto order = Order(items);
    // The panel comes after the label in the list, so it may be painted first only if the shared
    // edge at x = 10 does not count as overlap.
    EXPECT_LT(PositionOf(order, 2), PositionOf(order, 0)) << "edge-to-edge is not overlapping";
    EXPECT_LT(PositionOf(order, 0), PositionOf(order, 3));
}

}  // namespace
}  // namespace ff

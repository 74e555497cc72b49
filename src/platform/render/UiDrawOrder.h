#pragma once
// The order to paint the interface in. Each switch between drawing panels and drawing text
// costs a software rasteriser about as much as a panel's pixels, and an interface alternates
// them all the time (a button, its label, the next button). Commands whose footprints do not
// overlap cannot change each other's pixels, so they may be painted in any order: each command
// goes into the earliest batch of its kind that comes after every overlapping command before it.
// Overlapping commands keep their order, so the picture is the same.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

namespace ff {

class UiDrawOrder {
public:
    // How a command is painted: commands of one kind in a row are one batch.
    enum class Kind : std::uint8_t { Panel, Label, ShapedPanel };
    static constexpr int kKinds = 3;

    struct Item {
        Kind kind = Kind::Panel;
        Rect footprint;  // every pixel the command may touch; empty for one that draws nothing
    };

    // Fills `order` with the indices of `items` in painting order.
    void Compute(const std::vector<Item>& items, std::vector<std::uint32_t>& order);

private:
    std::vector<int> _batch;  // of each item: batches cycle through the kinds in Kind's order
};

}  // namespace ff

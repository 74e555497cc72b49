#include "platform/render/UiDrawOrder.h"

#include <algorithm>

namespace ff {
namespace {

bool Empty(const Rect& r) {
    return !(r.min.x < r.max.x && r.min.y < r.max.y);
}

}  // namespace

void UiDrawOrder::Compute(const std::vector<Item>& items, std::vector<std::uint32_t>& order) {
    const size_t count = items.size();
    _batch.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const int kind = static_cast<int>(items[i].kind);
        // Not before the batch of any overlapping earlier command. Rounded up to a batch of this
        // command's kind, that is the same batch as one of the same kind (a batch keeps the
        // list's order) and a later one than one of another kind.
        int earliest = 0;
        if (!Empty(items[i].footprint))
            for (size_t j = 0; j < i; ++j)
                if (!Empty(items[j].footprint) && items[i].footprint.Overlaps(items[j].footprint))
                    earliest = std::max(earliest, _batch[j]);
        _batch[i] = earliest + (kind - earliest % kKinds + kKinds) % kKinds;
    }
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
    // By batch, then in the list's order (a plain sort with the index as the tie-break needs no
    // scratch memory, as a stable sort would).
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return _batch[a] != _batch[b] ? _batch[a] < _batch[b] : a < b;
    });
}

}  // namespace ff

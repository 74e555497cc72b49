#include "platform/ui/DrawOrder.h"

#include <algorithm>
#include <array>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ff {
namespace {

constexpr size_t kMaxDepth = 32;

struct Path {
    std::array<size_t, kMaxDepth> index{};
    size_t depth = 0;
    const SceneObject* root = nullptr;
};

// Sibling indices from the top of the hierarchy down to `o` (the top kMaxDepth levels).
Path PathOf(const SceneObject& o) {
    Path path;
    size_t depth = 0;
    const SceneObject* top = &o;
    for (; top->parent(); top = top->parent()) ++depth;
    path.root = top;
    path.depth = std::min(depth, kMaxDepth);
    size_t level = depth;
    for (const SceneObject* at = &o; at->parent(); at = at->parent())
        if (--level < kMaxDepth)
            path.index[level] = at->SiblingIndex();
    return path;
}

int SortOrderOf(const SceneObject& o) {
    const Canvas* canvas = Canvas::CanvasOf(o);
    return canvas ? canvas->sortOrder : 0;
}

}  // namespace

int CompareDrawOrder(const SceneObject& a, const SceneObject& b) {
    if (&a == &b)
        return 0;
    const int sortA = SortOrderOf(a);
    const int sortB = SortOrderOf(b);
    if (sortA != sortB)
        return sortA < sortB ? -1 : 1;
    const Path pa = PathOf(a);
    const Path pb = PathOf(b);
    if (pa.root != pb.root)
        return 0;
    const size_t common = std::min(pa.depth, pb.depth);
    for (size_t i = 0; i < common; ++i)
        if (pa.index[i] != pb.index[i])
            return pa.index[i] < pb.index[i] ? -1 : 1;
    // One is an ancestor of the other: the child is drawn over its parent.
    return pa.depth < pb.depth ? -1 : (pa.depth > pb.depth ? 1 : 0);
}

}  // namespace ff

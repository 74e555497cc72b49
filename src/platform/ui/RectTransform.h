#pragma once
// Where a user-interface element sits: a rectangle placed inside its parent's rectangle by
// anchors (fractions of the parent), a pivot, an offset and a size, in the canvas's reference
// pixels (1920 x 1080, y up from the bottom-left). An element without a RectTransform fills its
// parent.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

struct Rect {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Whether the two share some area (touching edges do not count).
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
    FF_TYPE(RectTransform, Component)
public:
    static void Describe(TypeBuilder<RectTransform>& t);

    // The rectangle inside a parent rectangle.
    Rect Place(const Rect& parent) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100, 100};
};

}  // namespace ff

/*
 * Turns anchors, pivot, offset and size into a rectangle within a given parent rectangle, in the
 * parent's units and without changing any state.
 */
#include "platform/ui/RectTransform.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(RectTransform)

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::Place(const Rect& parent) const {
    const Vec2 parentSize = parent.size();
    const Vec2 anchorLow = parent.min + parentSize * anchorMin;
    const Vec2 anchorHigh = parent.min + parentSize * anchorMax;
    // Stretched anchors add sizeDelta to the span between them; equal anchors make sizeDelta the size.
    const Vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    // With a parent 1920 wide, both anchors and the pivot at 1, offset -20 and size 100, x runs
    // from 1800 to 1900.
    const Vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * pivot;
    const Vec2 min = anchorPoint + anchoredPosition - size * pivot;
    return {min, min + size};
}

}  // namespace ff

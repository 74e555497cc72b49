#pragma once
// A view onto content wider than itself: the content slides sideways as its scroll bar moves,
// and the bar's handle shows where the view is.
#include "platform/scene/Component.h"

namespace ff {

class RectTransform;
class Scrollbar;

class ScrollView : public Component {
    FF_TYPE(ScrollView, Component)
public:
    static void Describe(TypeBuilder<ScrollView>& t);

    void AfterUpdate() override;
    // The content's offset for a scroll value: 0 shows its left end, 1 its right end.
    float ContentOffset(float value) const;

    Ref<RectTransform> content;
    Ref<Scrollbar> scrollbar;
    Ref<RectTransform> handle;
};

}  // namespace ff

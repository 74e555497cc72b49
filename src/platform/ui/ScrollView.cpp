#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace ff {

FF_REGISTER_TYPE(ScrollView)

void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content);
    t.Field("scrollbar", &ScrollView::scrollbar);
    t.Field("handle", &ScrollView::handle);
}

float ScrollView::ContentOffset(float value) const {
    if (!content) return 0;
    const float viewWidth = Canvas::RectOf(object()).size().x;
    const float contentWidth = Canvas::RectOf(content->object()).size().x;
    return -std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, contentWidth - viewWidth);
}

void ScrollView::AfterUpdate() {
    if (!content || !scrollbar) return;
    const float value = scrollbar->value();
    content->anchoredPosition.x = ContentOffset(value);
    if (handle) {
        const float size = std::clamp(scrollbar->size, 0.0f, 1.0f);
        handle->anchorMin.x = value * (1 - size);
        handle->anchorMax.x = handle->anchorMin.x + size;
    }
}

}  // namespace ff

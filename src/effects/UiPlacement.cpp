/*
 * Measures an element's centre on its canvas and moves it by the difference: from (100, 50) to
 * (130, 40) adds (30, -10) to its offset.
 */
#include "effects/UiPlacement.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ff::ui {

Vec2 CentreOf(const SceneObject& element) {
    return Canvas::RectOf(element).center();
}

void MoveCentreTo(SceneObject& element, Vec2 centre) {
    RectTransform* rect = element.GetComponent<RectTransform>();
    if (rect)
        rect->anchoredPosition += centre - CentreOf(element);
}

}  // namespace ff::ui

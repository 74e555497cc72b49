/*
 * Works out where interface elements lie. RectOf climbs from an element toward its canvas, takes a
 * layout rectangle there, and places each RectTransform inside its parent's area as the recursion
 * returns. ScreenRectOf multiplies that result by the scale from FitTo. Nothing is cached, so a
 * changed anchor or screen size shows in the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/input/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("sortOrder", &Canvas::sortOrder);
}

Canvas::Fit Canvas::FitTo(Vec2 screenSize) const {
    Fit fit;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return fit;
    // The smaller ratio keeps the reference area on screen both ways: 2560 x 1080 against 1920 x
    // 1080 gives min(1.33, 1) = 1, and LayoutRect then widens to 2560 x 1080.
    fit.scale = std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    return fit;
}

Rect Canvas::LayoutRect(Vec2 screenSize) const {
    const float scale = FitTo(screenSize).scale;
    return {Vec2(0), scale > 0 ? screenSize / scale : referenceResolution};
}

Canvas* Canvas::CanvasOf(const SceneObject& element) {
    for (const SceneObject* o = &element; o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>())
            return canvas;
    return nullptr;
}

bool Canvas::Hidden(const SceneObject& element) {
    for (const SceneObject* o = &element; o; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled())
            return true;
    return false;
}

Rect Canvas::RectOf(const SceneObject& element) {
    return RectOf(element, Screen::size());
}

Rect Canvas::RectOf(const SceneObject& element, Vec2 screenSize) {
    const Canvas* canvas = element.GetComponent<Canvas>();
    if (canvas)
        return canvas->LayoutRect(screenSize);
    // The recursion stops below the top object: an element directly under it is placed in a
    // default canvas's area.
    const SceneObject* parent = element.parent();
    const Rect parentRect =
        parent && parent->parent() ? RectOf(*parent, screenSize) : Canvas().LayoutRect(screenSize);
    const auto* rect = element.GetComponent<RectTransform>();
    return rect ? rect->Place(parentRect) : parentRect;
}

Rect Canvas::ScreenRectOf(const SceneObject& element, Vec2 screenSize) {
    const Rect reference = RectOf(element, screenSize);
    const Canvas* canvas = CanvasOf(element);
    const Fit fit = canvas ? canvas->FitTo(screenSize) : Canvas().FitTo(screenSize);
    return {reference.min * fit.scale, reference.max * fit.scale};
}

}  // namespace ff

#pragma once
// The root of a user interface: authored at a reference resolution and scaled so that the reference
// area fits the screen; the canvas itself then spans the whole screen, so elements anchored to an
// edge or a corner sit at the screen's edge at any aspect ratio (the extra room goes to the longer
// side) and stretched elements, such as a panel's dimming, cover all of it.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace ff {

class Canvas : public Component {
    FF_TYPE(Canvas, Component)
public:
    static void Describe(TypeBuilder<Canvas>& t);

    // The scale from reference pixels to screen pixels.
    struct Fit {
        float scale = 1;
    };
    Fit FitTo(Vec2 screenSize) const;
    // The canvas's own rectangle in reference pixels on a screen of `screenSize`: at least the
    // reference resolution, wider or taller to match the screen's shape.
    Rect LayoutRect(Vec2 screenSize) const;

    // The element's rectangle in reference pixels (walking up to its canvas), on the current
    // screen or on one of `screenSize`.
    static Rect RectOf(const SceneObject& element);
    static Rect RectOf(const SceneObject& element, Vec2 screenSize);
    // The element's rectangle in screen pixels (y up from the bottom-left).
    static Rect ScreenRectOf(const SceneObject& element, Vec2 screenSize);
    static Canvas* CanvasOf(const SceneObject& element);

    Vec2 referenceResolution{1920, 1080};
    // Later canvases draw over earlier ones.
    int sortOrder = 0;
};

}  // namespace ff

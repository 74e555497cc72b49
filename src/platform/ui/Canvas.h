#pragma once
// The root of a user interface: authored at a reference resolution and scaled to the screen so
// that the whole reference area fits, centred (landscape 16:9 by default).
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace ff {

class Canvas : public Component {
    FF_TYPE(Canvas, Component)
public:
    static void Describe(TypeBuilder<Canvas>& t);

    // The scale from reference pixels to screen pixels, and the screen position of the reference origin.
    struct Fit {
        float scale = 1;
        Vec2 offset{0};
    };
    Fit FitTo(Vec2 screenSize) const;
    Rect ReferenceRect() const { return {Vec2(0), referenceResolution}; }

    // The element's rectangle in reference pixels (walking up to this canvas).
    static Rect RectOf(const SceneObject& element);
    // The element's rectangle in screen pixels (y up from the bottom-left).
    static Rect ScreenRectOf(const SceneObject& element, Vec2 screenSize);
    static Canvas* CanvasOf(const SceneObject& element);

    Vec2 referenceResolution{1920, 1080};
    // Later canvases draw over earlier ones.
    int sortOrder = 0;
};

}  // namespace ff

#pragma once
// What the user interface draws this frame, in order: canvases by sortOrder (scene order among
// equals), and within a canvas each element's image, then its text, then its children, so
// children draw over their parents. Sizes are in screen pixels, already scaled from the
// canvas's reference resolution; panel animations and button looks are applied here.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

class Canvas;
class SceneObject;

struct UiCommand {
    enum class Kind { Panel, Label, Picture };
    Kind kind = Kind::Panel;
    Rect rect;
    Color color;
    // Panel: the part shown (left to right), corner radius and outline, in pixels.
    float fill = 1;
    float cornerRadius = 0;
    float outlineWidth = 0;
    float edgeFade = 0;  // screen pixels
    Color outlineColor;
    // Picture: the file, relative to the content folder.
    const std::string* picture = nullptr;
    // Label.
    const std::string* text = nullptr;
    float pixelSize = 0;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    // The element it came from, for tools and tests.
    const SceneObject* source = nullptr;
};

class UiDrawList {
public:
    // Looks of buttons: a pressed button darkens and shrinks; one that is not interactable
    // turns grey and fades.
    static constexpr float kPressedShade = 0.75f;
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kDisabledAlpha = 0.55f;
    // A button under the mouse lightens; the focused button or slider gets a ring round it
    // (reference pixels wide, standing off its edge by the same).
    static constexpr float kHoverShade = 1.15f;
    static constexpr float kFocusRingWidth = 7;
    static constexpr Color kFocusRingColor{1.0f, 0.86f, 0.3f, 1.0f};

    // Collects from the children of each root, keeping the storage between frames.
    void Collect(const std::vector<const SceneObject*>& roots, Vec2 screenSize);
    const std::vector<UiCommand>& commands() const { return _commands; }

private:
    struct Style {
        float alpha = 1;
        // Panel pops and pressed buttons scale their subtree: screen = laid-out * scale + offset.
        float scale = 1;
        Vec2 offset{0};
        bool grey = false;
        // Adds a scaling by `by` about `centre` (a point on the screen as already styled).
        void ScaleAbout(Vec2 centre, float by) {
            scale *= by;
            offset = offset * by + centre * (1 - by);
        }
    };
    void FindCanvases(const SceneObject& object);
    void Visit(const SceneObject& object, float canvasScale, Style style);
    void AddFocusRing(const SceneObject& object, const Rect& rect, float pixels, const Style& style);
    Rect Screen(const SceneObject& object, const Style& style) const;

    std::vector<UiCommand> _commands;
    std::vector<std::pair<const Canvas*, const SceneObject*>> _canvases;
    Vec2 _screen{0};
};

}  // namespace ff

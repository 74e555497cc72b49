/*
 * Flattens the scene's canvases into a list of paint commands. Collect finds the canvases, sorts
 * them, and walks each with Visit, which passes a Style down by value, so alpha, scale and greying
 * gather along a branch without reaching siblings. Screen applies that Style to an element's
 * laid-out rectangle, using the screen size Collect stored beforehand. Commands point into the
 * scene's components rather than copying strings, so they hold only while those components stay
 * alive and in place.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>

#include "platform/render/PanelAnimation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace ff {
namespace {

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Squeezes brightness into a narrow band: black becomes 0.35 and white 0.75, so disabled elements
// lose both colour and contrast. Alpha is left for Faded.
Color Greyed(Color c) {
    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.35f + luma * 0.4f;
    return {g, g, g, c.a};
}

// Results are not clamped here, so the hover shade takes a full channel to 1.15.
Color Shaded(Color c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

void UiDrawList::Collect(const std::vector<const SceneObject*>& roots, Vec2 screenSize) {
    _commands.clear();
    _canvases.clear();
    _screen = screenSize;
    // The roots themselves are not examined, so a canvas placed directly on a root is not found.
    for (const SceneObject* root : roots)
        for (const auto& child : root->children()) FindCanvases(*child);
    // FindCanvases appends in scene order, which a plain sort could lose among equal sortOrder
    // values.
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const auto& a, const auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    for (const auto& [canvas, object] : _canvases) Visit(*object, canvas->FitTo(screenSize).scale, Style{});
}

void UiDrawList::FindCanvases(const SceneObject& object) {
    if (!object.activeInHierarchy())
        return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        _canvases.emplace_back(canvas, &object);
        return;  // a canvas inside a canvas draws as part of its parent
    }
    for (const auto& child : object.children()) FindCanvases(*child);
}

Rect UiDrawList::Screen(const SceneObject& object, const Style& style) const {
    const Rect laidOut = Canvas::ScreenRectOf(object, _screen);
    return {laidOut.min * style.scale + style.offset, laidOut.max * style.scale + style.offset};
}

// Each scaling takes its pivot from Screen with the style gathered so far, so the element's
// current centre stays put while it and its subtree scale. An object's own scale is read from x
// alone, and a negative one counts as 0.
void UiDrawList::Visit(const SceneObject& object, float canvasScale, Style style) {
    if (!object.activeInHierarchy())
        return;
    if (const auto* panel = object.GetComponent<PanelAnimation>(); panel && panel->enabled()) {
        style.alpha *= panel->Alpha();
        style.ScaleAbout(Screen(object, style).center(), panel->Scale());
    }
    // A user-interface element's own scale (popping icons, growing coins) scales its subtree
    // about its centre, so clips and effects that animate LocalScale show on the screen.
    if (const float own = object.transform().localScale().x; own != 1)
        style.ScaleAbout(Screen(object, style).center(), std::max(own, 0.0f));
    const Button* button = object.GetComponent<Button>();
    bool pressed = false;
    bool hovered = false;
    if (button && button->enabled()) {
        // One look per button: not interactable wins over pressed, and pressed over hovered. Grey,
        // fading and shrinking sit in the style and reach the children; the pressed and hover
        // shades are locals and touch only this object's image.
        if (!button->interactable) {
            style.grey = true;
            style.alpha *= kDisabledAlpha;
        } else if (button->pressed) {
            pressed = true;
            style.ScaleAbout(Screen(object, style).center(), kPressedScale);
        } else {
            hovered = button->hovered || button->focused;
        }
    }
    // Radii, outlines and font sizes are in reference pixels and need both scales: at canvas scale
    // 0.5 in a pressed button, a radius of 20 becomes 20 * 0.5 * 0.95 = 9.5.
    const float pixels = canvasScale * style.scale;
    // Taken after every scaling above, so image, text and focus ring share the final rectangle.
    const Rect rect = Screen(object, style);
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
        UiCommand c;
        c.kind = image->picture.empty() ? UiCommand::Kind::Panel : UiCommand::Kind::Picture;
        if (!image->picture.empty())
            c.picture = &image->picture;
        c.rect = rect;
        Color color = style.grey ? Greyed(image->color) : image->color;
        if (pressed)
            color = Shaded(color, kPressedShade);
        else if (hovered)
            color = Shaded(color, kHoverShade);
        c.color = Faded(color, style.alpha);
        c.fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        c.cornerRadius = image->cornerRadius * pixels;
        c.outlineWidth = image->outlineWidth * pixels;
        c.edgeFade = image->edgeFade * pixels;
        // The outline follows the fading but is neither greyed nor shaded.
        c.outlineColor = Faded(image->outlineColor, style.alpha);
        c.source = &object;
        _commands.push_back(c);
    }
    if (const Text* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
        UiCommand c;
        c.kind = UiCommand::Kind::Label;
        c.rect = rect;
        c.color = Faded(style.grey ? Greyed(text->color) : text->color, style.alpha);
        c.text = &text->text;
        c.pixelSize = text->fontSize * pixels;
        c.bold = text->bold;
        c.alignment = text->alignment;
        c.source = &object;
        _commands.push_back(c);
    }
    // The children get the style with this element's changes included.
    for (const auto& child : object.children()) Visit(*child, canvasScale, style);
    const Slider* slider = object.GetComponent<Slider>();
    // Added after the whole subtree, so the ring paints over the element's children.
    if ((button && button->enabled() && button->focused) || (slider && slider->enabled() && slider->focused))
        AddFocusRing(object, rect, pixels, style);
}

// At `pixels` = 1 the rectangle grows by 14 on each side and the outline takes the outer 7,
// leaving 7 clear around the element. The corner radius grows by the same 14, so the ring's
// corners stay concentric with the image's.
void UiDrawList::AddFocusRing(const SceneObject& object, const Rect& rect, float pixels, const Style& style) {
    const float gap = kFocusRingWidth * pixels;
    const Image* image = object.GetComponent<Image>();
    UiCommand c;
    c.kind = UiCommand::Kind::Panel;
    c.rect = {rect.min - Vec2(2 * gap), rect.max + Vec2(2 * gap)};
    // A transparent body leaves just the outline, so the element beneath stays visible.
    c.color = {0, 0, 0, 0};
    c.cornerRadius = (image ? image->cornerRadius * pixels : 0) + 2 * gap;
    c.outlineWidth = gap;
    c.outlineColor = Faded(kFocusRingColor, style.alpha);
    c.source = &object;
    _commands.push_back(c);
}

}  // namespace ff

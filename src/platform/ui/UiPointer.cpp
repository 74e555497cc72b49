/*
 * Sends mouse, touch and wheel input to the UI element on top at the point. HitTest walks the
 * scenes and keeps the frontmost element that catches pointers; the other lookups climb from that
 * hit to a Button, Slider, Scrollbar or ScrollView. PointerDown stores what was pressed in a slot,
 * PointerMove acts on that slot until the release, and PointerUp presses the button only if the
 * pointer is still on it. A press inside a ScrollView holds both button and view until it becomes
 * a drag, which lets the button go.
 */
#include "platform/ui/UiPointer.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace ff {
namespace {

// The best find carries over between calls and scenes, and an equal draw order keeps the earlier
// one. A disabled Canvas shuts out its whole branch; children are visited even where their parent
// does not contain the point.
void FindTopmost(SceneObject& o, Vec2 point, SceneObject*& best) {
    if (!o.activeInHierarchy())
        return;
    if (const Canvas* canvas = o.GetComponent<Canvas>(); canvas && !canvas->enabled())
        return;
    const Image* image = o.GetComponent<Image>();
    const bool catches = (image && image->raycastTarget) || o.GetComponent<Button>();
    if (catches && Canvas::CanvasOf(o) && Canvas::ScreenRectOf(o, Screen::size()).Contains(point)) {
        if (!best || CompareDrawOrder(o, *best) > 0)
            best = &o;
    }
    for (const auto& child : o.children()) FindTopmost(*child, point, best);
}

// Depth first, parents before children; found doubles as the stop sign for the rest of the walk
// and for further scenes.
void FindFirstScrollView(SceneObject& o, ScrollView*& found) {
    if (found || !o.activeInHierarchy())
        return;
    if (auto* view = o.GetComponent<ScrollView>(); view && view->enabled()) {
        found = view;
        return;
    }
    for (const auto& child : o.children()) FindFirstScrollView(*child, found);
}

// Screen pixels to the element's canvas's reference pixels.
float ReferencePerScreenPixel(const SceneObject& element) {
    const Canvas* canvas = Canvas::CanvasOf(element);
    // A scale of 2 gives 0.5 reference pixels per screen pixel. An element without a canvas uses a
    // default Canvas's fit, and a scale of 0 or less gives 1 to avoid dividing by it.
    const float scale = canvas ? canvas->FitTo(Screen::size()).scale : Canvas().FitTo(Screen::size()).scale;
    return scale > 0 ? 1 / scale : 1;
}

bool Draggable(const Slider& slider) {
    return slider.interactable && slider.enabled() && slider.object().activeInHierarchy();
}

}  // namespace

SceneObject* UiPointer::HitTest(Vec2 screenPoint) {
    SceneObject* best = nullptr;
    Engine* engine = Engine::TryCurrent();
    if (!engine)
        return nullptr;
    engine->scenes().ForEachScene([&](Scene& scene) { FindTopmost(scene.root(), screenPoint, best); });
    return best;
}

Button* UiPointer::ButtonAt(Vec2 screenPoint) {
    SceneObject* hit = HitTest(screenPoint);
    return hit ? hit->GetComponentInParent<Button>() : nullptr;
}

Slider* UiPointer::SliderAt(Vec2 screenPoint) {
    SceneObject* hit = HitTest(screenPoint);
    return hit ? hit->GetComponentInParent<Slider>() : nullptr;
}

ScrollView* UiPointer::ScrollViewAt(Vec2 screenPoint) {
    // A view around the hit wins; otherwise the first enabled one in the scenes is used, so the
    // wheel also works beside the list.
    if (SceneObject* hit = HitTest(screenPoint))
        if (ScrollView* view = hit->GetComponentInParent<ScrollView>())
            return view;
    ScrollView* found = nullptr;
    if (Engine* engine = Engine::TryCurrent())
        engine->scenes().ForEachScene([&](Scene& scene) { FindFirstScrollView(scene.root(), found); });
    return found;
}

bool UiPointer::Wheel(Vec2 screenPoint, Vec2 notches) {
    // One notch down is y = -1, which scrolls by +kWheelStep; a positive x adds to it.
    ScrollView* view = ScrollViewAt(screenPoint);
    if (!view)
        return false;
    // A wheel turned toward the player (down) moves on through the list, as it scrolls a page down.
    view->ScrollBy((notches.x - notches.y) * kWheelStep);
    return true;
}

bool UiPointer::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                return false;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // SDL reports a flipped wheel with opposite signs, and multiplying by -1 turns them
            // back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return Wheel(Screen::FromWindow(x, y),
                         Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const Vec2 point = Screen::FromWindow(event.button.x, event.button.y);
            return event.type == SDL_MOUSEBUTTONDOWN ? PointerDown(kMousePointer, point)
                                                     : PointerUp(kMousePointer, point);
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            const Vec2 point = Screen::FromWindow(event.motion.x, event.motion.y);
            // Only the mouse hovers; finger events skip this. It runs before the move, whether or
            // not a button is down.
            Hover(point);
            return PointerMove(kMousePointer, point);
        }
        case SDL_FINGERDOWN:
            return PointerDown(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERMOTION:
            return PointerMove(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERUP:
            return PointerUp(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        default:
            return false;
    }
}

UiPointer::Pointer* UiPointer::Find(std::int64_t id) {
    for (Pointer& p : _pointers)
        if (p.down && p.id == id)
            return &p;
    return nullptr;
}

void UiPointer::Hover(Vec2 screenPoint) {
    Button* over = ButtonAt(screenPoint);
    if (over == _hovered.Get())
        return;
    if (Button* left = _hovered.Get())
        left->hovered = false;
    _hovered.Reset(over);
    if (over)
        over->hovered = true;
}

// Recomputed over all pointers because two fingers may hold one button: it looks pressed until
// neither is over it. Call it after changing a slot, since it reads the slots.
void UiPointer::RefreshPressedLook(Button& button) const {
    bool held = false;
    for (const Pointer& p : _pointers) held = held || (p.down && p.over && p.pressed.Get() == &button);
    button.pressed = held;
}

void UiPointer::Drag(Slider& slider, Vec2 screenPoint) {
    const Rect rect = Canvas::ScreenRectOf(slider.object(), Screen::size());
    const float width = rect.size().x;
    // With the rect from x 100 to 300, a point at 150 gives 0.25; a rect without width gives 0.
    slider.SetNormalizedValue(width > 0 ? (screenPoint.x - rect.min.x) / width : 0.0f);
}

void UiPointer::Drag(Scrollbar& bar, Vec2 screenPoint) {
    const Rect rect = Canvas::ScreenRectOf(bar.object(), Screen::size());
    const float width = rect.size().x;
    bar.playerMoved = true;
    bar.SetValue(bar.ValueAt(width > 0 ? (screenPoint.x - rect.min.x) / width : 0.0f));
}

bool UiPointer::PointerDown(std::int64_t id, Vec2 screenPoint) {
    Pointer* slot = Find(id);
    for (Pointer& p : _pointers)
        if (!slot && !p.down)
            slot = &p;
    if (!slot)
        return false;
    // A repeated press with the same id reuses a slot that may still hold a button, whose look has
    // to be refreshed once the slot is overwritten.
    Button* previous = slot->pressed.Get();
    SceneObject* hit = HitTest(screenPoint);
    // The order is slider, scrollbar, then button. A slider or bar that cannot be used falls
    // through to the next, and only a press on neither of them can scroll a view.
    Slider* slider = hit ? hit->GetComponentInParent<Slider>() : nullptr;
    if (slider && !Draggable(*slider))
        slider = nullptr;
    Scrollbar* bar = hit && !slider ? hit->GetComponentInParent<Scrollbar>() : nullptr;
    if (bar && !bar->interactable)
        bar = nullptr;
    Button* button = slider || bar ? nullptr : ButtonAt(screenPoint);
    ScrollView* view = slider || bar || !hit ? nullptr : hit->GetComponentInParent<ScrollView>();
    *slot = Pointer{true,
                    id,
                    Ref<Button>(button),
                    button != nullptr,
                    Ref<Slider>(slider),
                    Ref<ScrollView>(view),
                    false,
                    Ref<Scrollbar>(bar),
                    screenPoint,
                    screenPoint};
    if (previous && previous != button)
        RefreshPressedLook(*previous);
    if (button)
        RefreshPressedLook(*button);
    if (slider)
        Drag(*slider, screenPoint);
    if (bar)
        Drag(*bar, screenPoint);
    return button || slider || bar || view;
}

bool UiPointer::DragView(Pointer& p, Vec2 screenPoint) {
    ScrollView* view = p.view.Get();
    if (!view)
        return false;
    // Only sideways travel counts, and it must exceed the threshold; until then the press stays a
    // possible click.
    if (!p.scrolling && std::abs(screenPoint.x - p.downAt.x) <= kDragThreshold)
        return false;
    if (!p.scrolling) {
        // The press was the start of a drag after all: the button under it is let go.
        p.scrolling = true;
        // Measuring from the press point makes the first step cover the threshold distance too, so
        // the content does not lag behind the pointer.
        p.lastAt = p.downAt;
        view->BeginDrag();
        if (Button* button = p.pressed.Get()) {
            // Cleared before the refresh, which would otherwise still count this pointer, and so
            // that PointerUp finds no button to press.
            p.pressed.Reset();
            RefreshPressedLook(*button);
        }
    }
    view->DragBy((screenPoint.x - p.lastAt.x) * ReferencePerScreenPixel(view->object()));
    p.lastAt = screenPoint;
    return true;
}

bool UiPointer::PointerMove(std::int64_t id, Vec2 screenPoint) {
    Pointer* p = Find(id);
    if (!p)
        return false;
    if (Slider* slider = p->dragged.Get()) {
        // A slider switched off in mid-drag stops moving, but the pointer stays bound to it and
        // the event counts as used.
        if (Draggable(*slider))
            Drag(*slider, screenPoint);
        return true;
    }
    if (Scrollbar* bar = p->bar.Get()) {
        Drag(*bar, screenPoint);
        return true;
    }
    if (DragView(*p, screenPoint))
        return true;
    Button* button = p->pressed.Get();
    if (!button)
        return p->view.Get() != nullptr;
    p->over = ButtonAt(screenPoint) == button;
    RefreshPressedLook(*button);
    return true;
}

bool UiPointer::PointerUp(std::int64_t id, Vec2 screenPoint) {
    Pointer* p = Find(id);
    if (!p)
        return false;
    // Everything needed is read before the slot is emptied, and the slot is emptied before the
    // refresh and Press, so neither sees this pointer as still down.
    Button* pressed = p->pressed.Get();
    const bool held = p->dragged.Get() || p->bar.Get() || p->view.Get();
    if (p->scrolling)
        if (ScrollView* view = p->view.Get())
            view->EndDrag();
    *p = Pointer{};
    if (!pressed)
        return held;
    RefreshPressedLook(*pressed);
    // A refused press has answered the player through the button's onRefused already.
    if (ButtonAt(screenPoint) == pressed)
        static_cast<void>(pressed->Press());
    return true;
}

}  // namespace ff

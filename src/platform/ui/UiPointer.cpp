#include "platform/ui/UiPointer.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"

namespace ff {
namespace {

void FindTopmost(SceneObject& o, Vec2 point, SceneObject*& best) {
    if (!o.activeInHierarchy()) return;
    const Image* image = o.GetComponent<Image>();
    const bool catches = (image && image->raycastTarget) || o.GetComponent<Button>();
    if (catches && Canvas::CanvasOf(o) && Canvas::ScreenRectOf(o, Screen::size()).Contains(point)) {
        if (!best || CompareDrawOrder(o, *best) > 0) best = &o;
    }
    for (const auto& child : o.children()) FindTopmost(*child, point, best);
}

bool Draggable(const Slider& slider) {
    return slider.interactable && slider.enabled() && slider.object().activeInHierarchy();
}

}  // namespace

SceneObject* UiPointer::HitTest(Vec2 screenPoint) {
    SceneObject* best = nullptr;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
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

bool UiPointer::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const Vec2 point = Screen::FromWindow(event.button.x, event.button.y);
            return event.type == SDL_MOUSEBUTTONDOWN ? PointerDown(kMousePointer, point)
                                                     : PointerUp(kMousePointer, point);
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            return PointerMove(kMousePointer, Screen::FromWindow(event.motion.x, event.motion.y));
        case SDL_FINGERDOWN:
            return PointerDown(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERMOTION:
            return PointerMove(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERUP:
            return PointerUp(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        default: return false;
    }
}

UiPointer::Pointer* UiPointer::Find(std::int64_t id) {
    for (Pointer& p : _pointers)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

void UiPointer::RefreshPressedLook(Button& button) const {
    bool held = false;
    for (const Pointer& p : _pointers) held = held || (p.down && p.over && p.pressed.Get() == &button);
    button.pressed = held;
}

void UiPointer::Drag(Slider& slider, Vec2 screenPoint) {
    const Rect rect = Canvas::ScreenRectOf(slider.object(), Screen::size());
    const float width = rect.size().x;
    slider.SetNormalizedValue(width > 0 ? (screenPoint.x - rect.min.x) / width : 0.0f);
}

bool UiPointer::PointerDown(std::int64_t id, Vec2 screenPoint) {
    Pointer* slot = Find(id);
    for (Pointer& p : _pointers)
        if (!slot && !p.down) slot = &p;
    if (!slot) return false;
    Button* previous = slot->pressed.Get();
    Slider* slider = SliderAt(screenPoint);
    if (slider && !Draggable(*slider)) slider = nullptr;
    Button* button = slider ? nullptr : ButtonAt(screenPoint);
    *slot = Pointer{true, id, Ref<Button>(button), button != nullptr, Ref<Slider>(slider)};
    if (previous && previous != button) RefreshPressedLook(*previous);
    if (button) RefreshPressedLook(*button);
    if (slider) Drag(*slider, screenPoint);
    return button != nullptr || slider != nullptr;
}

bool UiPointer::PointerMove(std::int64_t id, Vec2 screenPoint) {
    Pointer* p = Find(id);
    if (!p) return false;
    if (Slider* slider = p->dragged.Get()) {
        if (Draggable(*slider)) Drag(*slider, screenPoint);
        return true;
    }
    Button* button = p->pressed.Get();
    if (!button) return false;
    p->over = ButtonAt(screenPoint) == button;
    RefreshPressedLook(*button);
    return true;
}

bool UiPointer::PointerUp(std::int64_t id, Vec2 screenPoint) {
    Pointer* p = Find(id);
    if (!p) return false;
    Button* pressed = p->pressed.Get();
    const bool dragged = p->dragged.Get() != nullptr;
    *p = Pointer{};
    if (!pressed) return dragged;
    RefreshPressedLook(*pressed);
    if (ButtonAt(screenPoint) == pressed) pressed->Press();
    return true;
}

}  // namespace ff

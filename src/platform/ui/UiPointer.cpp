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
        case SDL_FINGERDOWN:
            return PointerDown(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        case SDL_FINGERUP:
            return PointerUp(event.tfinger.fingerId, Screen::FromFinger(event.tfinger.x, event.tfinger.y));
        default: return false;
    }
}

bool UiPointer::PointerDown(std::int64_t id, Vec2 screenPoint) {
    Button* button = ButtonAt(screenPoint);
    Pointer* slot = nullptr;
    for (Pointer& p : _pointers)
        if (p.down && p.id == id) slot = &p;
    for (Pointer& p : _pointers)
        if (!slot && !p.down) slot = &p;
    if (!slot) return false;
    *slot = Pointer{true, id, Ref<Button>(button)};
    return button != nullptr;
}

bool UiPointer::PointerUp(std::int64_t id, Vec2 screenPoint) {
    for (Pointer& p : _pointers) {
        if (!p.down || p.id != id) continue;
        Button* pressed = p.pressed.Get();
        p = Pointer{};
        if (!pressed) return false;
        if (ButtonAt(screenPoint) == pressed) pressed->Press();
        return true;
    }
    return false;
}

}  // namespace ff

/*
 * Turns a dragged screen point into a stick axis and keeps the optional handle element in step
 * with it. Activation puts the stick on a list shared by the class; deactivation and destruction
 * take it off, so the list keeps no pointer to a dead stick. Dragging and releasing both set the
 * axis first and then move the handle from it.
 */
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>

#include "platform/input/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ff {

FF_REGISTER_TYPE(VirtualJoystick)

void VirtualJoystick::Describe(TypeBuilder<VirtualJoystick>& t) {
    t.Field("radius", &VirtualJoystick::radius);
    t.Field("deadZone", &VirtualJoystick::deadZone);
    t.Field("handle", &VirtualJoystick::handle);
    t.Property("Axis", &VirtualJoystick::axis);
}

VirtualJoystick::~VirtualJoystick() {
    std::erase(_active, this);
}

void VirtualJoystick::OnActivate() {
    // A second activation without a deactivation in between adds no duplicate entry.
    if (std::find(_active.begin(), _active.end(), this) == _active.end())
        _active.push_back(this);
}

void VirtualJoystick::OnDeactivate() {
    std::erase(_active, this);
    Release();
}

void VirtualJoystick::DragTo(Vec2 screenPoint) {
    const Vec2 screen = Screen::size();
    const Canvas* canvas = Canvas::CanvasOf(object());
    // `radius` is in reference pixels, so the canvas scale turns it into screen pixels; outside a
    // canvas a default Canvas gives the scale.
    const float scale = canvas ? canvas->FitTo(screen).scale : Canvas().FitTo(screen).scale;
    // The floor keeps the division below finite when the radius or the scale is zero.
    const float reach = std::max(radius * scale, 1e-3f);
    Vec2 offset = (screenPoint - Canvas::ScreenRectOf(object(), screen).center()) / reach;
    const float length = glm::length(offset);
    if (length > 1)
        offset /= length;
    // `length` is the distance before clamping. With radius 120, scale 1 and dead zone 0.1, a
    // point 60 to the right gives 0.5, one 240 away gives 1, and one 6 away (0.05) gives 0.
    _axis = length < deadZone ? Vec2(0) : offset;
    MoveHandle();
}

void VirtualJoystick::Release() {
    _axis = Vec2(0);
    MoveHandle();
}

void VirtualJoystick::MoveHandle() {
    if (!handle)
        return;
    // The position is in reference pixels, so the radius goes in without the canvas scale.
    if (auto* rect = handle->GetComponent<RectTransform>())
        rect->anchoredPosition = _axis * radius;
}

}  // namespace ff

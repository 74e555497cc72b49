#pragma once
// An on-screen stick of the touch controls: a finger (or the mouse) that goes down inside its
// rectangle drags the stick, and its offset from the rectangle's centre becomes the move axis:
// a full `radius` (reference pixels) away reads 1, less than `deadZone` of it reads 0. An
// optional `handle` element follows the finger, at most `radius` from the centre.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ff {

class VirtualJoystick : public Component {
    FF_TYPE(VirtualJoystick, Component)
public:
    static void Describe(TypeBuilder<VirtualJoystick>& t);
    ~VirtualJoystick() override;

    static const std::vector<VirtualJoystick*>& Active() { return _active; }

    void OnActivate() override;
    void OnDeactivate() override;

    // The stick's value, x right and y forward, at most 1 long.
    Vec2 axis() const { return _axis; }
    // Drags the stick to a screen point (pixels, y up); Release centres it.
    void DragTo(Vec2 screenPoint);
    void Release();

    float radius = 120;
    float deadZone = 0.1f;
    Ref<SceneObject> handle;

private:
    void MoveHandle();

    static inline std::vector<VirtualJoystick*> _active;
    Vec2 _axis{0};
};

}  // namespace ff

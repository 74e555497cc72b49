/*
 * Gets the hit's scene object through its collider, null without one.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace ff {

SceneObject* RaycastHit::object() const {
    Collider* c = collider.Get();
    return c ? &c->object() : nullptr;
}

}  // namespace ff

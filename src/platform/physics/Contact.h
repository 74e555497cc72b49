#pragma once
// What a component's OnContact receives when its object starts touching another: the other
// collider and object (valid for the duration of the call), where and how hard they met.
#include "platform/math/Math.h"

namespace ff {

class Collider;
class SceneObject;

struct Contact {
    Collider* other = nullptr;
    SceneObject* otherObject = nullptr;
    // A point of the touching surfaces, in world space.
    Vec3 point{0};
    // The other surface's normal at the point, facing this object.
    Vec3 normal{0};
    // This body's velocity minus the other's just before they met (units per second); a body
    // without a dynamic rigid body counts as still.
    Vec3 relativeVelocity{0};
};

}  // namespace ff

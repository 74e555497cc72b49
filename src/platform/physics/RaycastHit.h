#pragma once
// What a ray cast found: the collider, where, the surface normal and the distance along the ray.
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace ff {

class Collider;
class SceneObject;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;

    SceneObject* object() const;
};

}  // namespace ff

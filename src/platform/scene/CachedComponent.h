#pragma once
// A component of an object looked up once and kept until the object's components change
// (SceneObject::componentsChanged): for code that needs it every frame, where GetComponent's
// search over the object's components would be paid each time.
#include <cstdint>

#include "platform/scene/SceneObject.h"

namespace ff {

template <class T>
class CachedComponent {
public:
    T* Get(const SceneObject& object) {
        if (const std::uint32_t now = object.componentsChanged(); now != _seen) {
            _component = object.GetComponent<T>();
            _seen = now;
        }
        return _component;
    }

private:
    T* _component = nullptr;
    std::uint32_t _seen = ~std::uint32_t{0};
};

}  // namespace ff

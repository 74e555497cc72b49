#pragma once
// How a reference to a scene object reads in the driver: its path and whether it is active,
// plus what other modules add (a label's text, an image's fill, a button's interactable flag).
#include <functional>

#include "platform/reflect/TypeInfo.h"

namespace ff {

class ObjectSummary {
public:
    using Extension = std::function<void(const SceneObject& object, Json& summary)>;
    static Json Of(const SceneObject* object);
    static void AddExtension(Extension extension);
};

}  // namespace ff

#pragma once
// Relays an animation event to the hook bound in content.
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

class GenericEvent : public Component {
    FF_TYPE(GenericEvent, Component)
public:
    static void Describe(TypeBuilder<GenericEvent>& t);
    void InvokeEvent() { event.Invoke(); }

    Hook event;
};

}  // namespace ff

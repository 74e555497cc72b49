#pragma once
// An event hook bound in content: an ordered list of calls (target, operation, argument),
// resolved at load. Buttons, sliders, cut-scene signals and fades hold hooks.
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace ff {

struct HookCall {
    // Exactly one of the two is set: a component target or a scene object target.
    Ref<Component> component;
    Ref<SceneObject> object;
    const OperationInfo* operation = nullptr;
    ArgValue arg;
};

class Hook {
public:
    // Runs every call whose target still exists, in order.
    void Invoke() const;
    void Add(HookCall call) { _calls.push_back(std::move(call)); }
    bool empty() const { return _calls.empty(); }
    const std::vector<HookCall>& calls() const { return _calls; }

private:
    std::vector<HookCall> _calls;
};

// Calls `operation` on a live instance; exceptions are logged, never passed on.
void InvokeOperation(const OperationInfo& operation, void* self, const ArgValue& arg);
// Calls the operation named `name` on every component of `object` that has one, in component
// order (animation events, and game code reaching a behaviour it does not know by type).
void InvokeOnComponents(SceneObject& object, std::string_view name, const ArgValue& arg = {});

}  // namespace ff

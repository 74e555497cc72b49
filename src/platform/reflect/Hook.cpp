/*
 * Runs operations found by name or bound in a hook. Both routes end in InvokeOperation, so one
 * failing call is logged and the calls after it still run.
 */
#include "platform/reflect/Hook.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace ff {

// `self` must be a Component* for a component's operation, as detail::Self casts it back from that
// type.
void InvokeOperation(const OperationInfo& operation, void* self, const ArgValue& arg) {
    try {
        operation.invoke(self, arg);
    } catch (const std::exception& e) {
        Log::Write(operation.name + " failed: " + e.what());
    } catch (...) {
        Log::Write(operation.name + " failed");
    }
}

void InvokeOnComponents(SceneObject& object, std::string_view name, const ArgValue& arg) {
    // By index: an operation may add components to the object.
    const auto& components = object.components();
    // The size is read again on each pass, so components added by an operation are visited too.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (const OperationInfo* op = c->Type().FindOperation(name))
            InvokeOperation(*op, c, arg);
    }
}

void Hook::Invoke() const {
    // Copy: a call may rebind or destroy the hook's owner.
    const auto calls = _calls;
    for (const auto& call : calls) {
        if (!call.operation)
            continue;
        // If neither target is there any more, the call is skipped.
        if (Component* c = call.component.Get())
            InvokeOperation(*call.operation, c, call.arg);
        else if (SceneObject* o = call.object.Get())
            InvokeOperation(*call.operation, o, call.arg);
    }
}

}  // namespace ff

#include "platform/reflect/Hook.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace ff {

void InvokeOperation(const OperationInfo& operation, void* self, const ArgValue& arg) {
    try {
        operation.invoke(self, arg);
    } catch (const std::exception& e) {
        Log::Write(operation.name + " failed: " + e.what());
    } catch (...) {
        Log::Write(operation.name + " failed");
    }
}

void Hook::Invoke() const {
    // Copy: a call may rebind or destroy the hook's owner.
    const auto calls = _calls;
    for (const auto& call : calls) {
        if (!call.operation) continue;
        if (Component* c = call.component.Get()) InvokeOperation(*call.operation, c, call.arg);
        else if (SceneObject* o = call.object.Get()) InvokeOperation(*call.operation, o, call.arg);
    }
}

}  // namespace ff

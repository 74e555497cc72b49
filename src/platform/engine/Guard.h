#pragma once
// Runs one of a component's entry points so that an exception ends there: it is written to the
// debug log and the frame goes on.
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ff {

template <class F>
void Guarded(Component& component, const char* entry, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Write(std::string(entry) + " of " + component.Type().name + " on " + component.object().Path() +
                   " failed: " + e.what());
    } catch (...) {
        Log::Write(std::string(entry) + " of " + component.Type().name + " on " + component.object().Path() +
                   " failed");
    }
}

}  // namespace ff

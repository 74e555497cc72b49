/*
 * Connects a component to the engine that runs it. Changes to its enabled flag become lifecycle
 * calls, while delayed calls and sequences are handed to the engine's scheduler and sequence
 * runner with this component as their owner. Hooks and delayed calls made here go through Guarded
 * under the entry's name.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace ff {

FF_REGISTER_TYPE(Component)

void Component::Describe(TypeBuilder<Component>& t) {
    t.Property("enabled", &Component::enabled, &Component::SetEnabled);
    t.Part("transform", [](Component& c) -> Transform& { return c.transform(); });
}

Component::~Component() {
    // Refs to this component read as empty from here on, before its own members are destroyed.
    CutLifeline();
}

Transform& Component::transform() const {
    return _object->transform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not repeat OnActivate or OnDeactivate.
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before creation, or on an inactive object, only the flag changes and no hook runs.
    if (!_created || !_object->activeInHierarchy())
        return;
    if (enabled)
        Guarded(*this, "OnActivate", [this] { OnActivate(); });
    else
        Guarded(*this, "OnDeactivate", [this] { OnDeactivate(); });
}

void Component::Update() {
    if (Engine* engine = Engine::TryCurrent())
        engine->LeavePass(*this, Engine::Pass::Update);
}
void Component::AfterUpdate() {
    if (Engine* engine = Engine::TryCurrent())
        engine->LeavePass(*this, Engine::Pass::AfterUpdate);
}
void Component::PhysicsStep() {
    if (Engine* engine = Engine::TryCurrent())
        engine->LeavePass(*this, Engine::Pass::PhysicsStep);
}

void Component::CallCreate() {
    // Set before OnCreate, so a SetEnabled made inside that hook already counts as a change on a
    // created component.
    _created = true;
    Engine::Current().Register(*this);
    Guarded(*this, "OnCreate", [this] { OnCreate(); });
}

std::function<void()> Component::OperationCall(std::string_view name) {
    const OperationInfo* op = Type().FindOperation(name);
    // A later call has no argument to pass, so an operation that takes one is refused like an
    // unknown name. The empty function tells the callers to schedule nothing.
    if (!op || op->arg != ArgKind::None) {
        Log::Write(Type().name + " has no operation " + std::string(name) + " to call later");
        return {};
    }
    // The operation is held by pointer, so the type's description must stay in place until the
    // call runs.
    return [this, op] { op->invoke(static_cast<Component*>(this), {}); };
}

std::function<void()> Component::GuardedCall(std::string_view name, std::function<void()> call) {
    // The name is copied because the caller's string_view may be gone by the time the call runs.
    return [this, entry = std::string(name), call = std::move(call)] { Guarded(*this, entry.c_str(), call); };
}

void Component::CallLater(std::string_view name, double seconds) {
    if (auto call = OperationCall(name))
        CallLater(name, seconds, std::move(call));
}

void Component::CallLater(std::string_view name, double seconds, std::function<void()> call) {
    Engine& engine = Engine::Current();
    // The due time is absolute: at game time 12, a delay of 1.5 gives 13.5. The -1 stands where
    // CallRepeating passes its period, and marks a single call.
    engine.scheduler().Schedule(*this, name, engine.clock().time() + seconds, -1,
                                GuardedCall(name, std::move(call)));
}

void Component::CallRepeating(std::string_view name, double first, double period) {
    if (auto call = OperationCall(name))
        CallRepeating(name, first, period, std::move(call));
}

void Component::CallRepeating(std::string_view name, double first, double period,
                              std::function<void()> call) {
    Engine& engine = Engine::Current();
    // At game time 12, a first delay of 2 gives a first run at 14; the period then spaces the
    // later ones.
    engine.scheduler().Schedule(*this, name, engine.clock().time() + first, period,
                                GuardedCall(name, std::move(call)));
}

void Component::CancelCalls(std::string_view name) {
    Engine::Current().scheduler().Cancel(*this, name);
}

void Component::CancelCalls() {
    Engine::Current().scheduler().CancelAll(*this);
}

bool Component::IsCallPending(std::string_view name) const {
    return Engine::Current().scheduler().IsPending(*this, name);
}

SequenceId Component::StartSequence(Sequence sequence) {
    // As on deactivation, an inactive object runs no sequences.
    if (!_object->activeInHierarchy()) {
        Log::Write("cannot start a sequence on inactive " + _object->Path());
        // An id of 0 tells the caller that nothing was started.
        return 0;
    }
    return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    Engine::Current().sequences().Stop(id);
}

void Component::StopAllSequences() {
    Engine::Current().sequences().StopOwnedBy(*this);
}

}  // namespace ff

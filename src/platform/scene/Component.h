#pragma once
// The base of every behaviour attached to a scene object. The engine calls the lifecycle entry
// points below; a component overrides the ones it needs.
#include <functional>
#include <string_view>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace ff {

class Collider;
class Engine;
class SceneObject;
class Transform;
struct Contact;

class Component : public Referable {
public:
    using Base = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    // What every component shows tools: its object's transform and its enabled flag.
    static void Describe(TypeBuilder<Component>& t);

    Component() = default;
    virtual ~Component();

    SceneObject& object() const { return *_object; }
    Transform& transform() const;
    bool enabled() const { return _enabled; }
    // A disabled component gets no Start, Update or AfterUpdate; its delayed calls still run.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return _started; }

    // Once, when the object is first active in the hierarchy (inside that activation).
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Once, at the start of the first frame in which the component is active and enabled.
    virtual void Start() {}
    // The defaults of these three tell the engine that this type has nothing to do in that pass,
    // so it stops calling them: an override must not call Component's own.
    virtual void Update();
    virtual void AfterUpdate();
    virtual void PhysicsStep();
    virtual void OnContact(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnIKPass(int /*layer*/) {}
    // Just before the component's memory goes.
    virtual void OnDestroy() {}

    // Calls the operation `name` (bound in this type's description) after `seconds` of game time.
    void CallLater(std::string_view name, double seconds);
    void CallLater(std::string_view name, double seconds, std::function<void()> call);
    void CallRepeating(std::string_view name, double first, double period);
    void CallRepeating(std::string_view name, double first, double period, std::function<void()> call);
    void CancelCalls(std::string_view name);
    void CancelCalls();
    bool IsCallPending(std::string_view name) const;

    // Starts a timed sequence owned by this component: it runs at once up to its first wait and
    // stops when the object is deactivated or destroyed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;

private:
    friend class SceneObject;
    friend class Engine;
    void CallCreate();
    std::function<void()> OperationCall(std::string_view name);
    // A delayed call that logs its failure rather than ending the frame.
    std::function<void()> GuardedCall(std::string_view name, std::function<void()> call);

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _destroyPending = false;
    int _slot = -1;
};

}  // namespace ff

#include "platform/scene/SceneObject.h"

namespace ff {
template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
// Inline: the engine's passes ask it of every component they call.
inline bool Component::isActiveAndEnabled() const {
    return _enabled && _object->activeInHierarchy();
}
}  // namespace ff

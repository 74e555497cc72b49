#pragma once
// A thing in a scene: a name, a tag, an active flag, a transform, components and children.
// Objects are owned by their parent (the scene root at the top); components by their object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace ff {

class Component;
class Scene;
class TypeInfo;

class SceneObject : public Referable {
public:
    static const TypeInfo& StaticType();
    explicit SceneObject(std::string name = {});
    ~SceneObject();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Activation runs OnCreate (first time) and OnActivate for the components that become active,
    // synchronously, parents before children; deactivation runs OnDeactivate and stops sequences.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    SceneObject* parent() const { return _parent; }
    Scene* scene() const { return _scene; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    SceneObject* child(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    size_t SiblingIndex() const;
    // A descendant by relative path ("Canvas/PausePanel"); null when there is none.
    SceneObject* Find(std::string_view path) const;
    // The path from the scene root ("/Canvas/PausePanel").
    std::string Path() const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    SceneObject& CreateChild(std::string name);
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
    // Moves this object under `parent` (null: the scene root), keeping its world pose by default.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Rises whenever a component is added, removed or marked for destruction: an answer of
    // GetComponent kept by a caller holds for as long as this stays the same.
    std::uint32_t componentsChanged() const { return _componentsChanged; }

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (T* c = o->GetComponent<T>())
                return c;
        return nullptr;
    }

    bool destroyPending() const { return _destroyPending; }

private:
    friend class Engine;
    friend class Scene;
    static bool IsBeingDestroyed(const Component& c);
    bool SceneIsLive() const;
    void PropagateActive(bool active);
    void ActivateComponents();
    void DeactivateComponents();
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<SceneObject> DetachFromParent();
    std::unique_ptr<Component> RemoveComponent(Component& component);

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint32_t _componentsChanged = 0;
};

// Destroys the object (with its children) at the end of the frame, or after `delaySeconds` of game time.
void Destroy(SceneObject& object, double delaySeconds = 0);
// Removes one component at the end of the frame.
void Destroy(Component& component);

}  // namespace ff

#include "platform/scene/Component.h"

namespace ff {
template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !IsBeingDestroyed(*c))
            return typed;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* c = GetComponent<T>())
        return c;
    for (const auto& child : _children)
        if (T* c = child->GetComponentInChildren<T>(includeInactive))
            return c;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy)
        return;
    for (const auto& c : _components)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !IsBeingDestroyed(*c))
            out.push_back(typed);
    for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}
}  // namespace ff

/*
 * Keeps the ownership tree of a scene and tells components when they come alive or go quiet.
 * SetActive, AdoptChild and SetParent hand a change of state to PropagateActive, which updates an
 * object, runs its components and then goes down to its children. Callbacks run in the middle of
 * these walks and may alter the tree, so flags and parents are read again after them. Components
 * hear of a change only while the scene is live.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace ff {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    CutLifeline();
    // Children and components go with us; their lifelines are cut by their own destructors.
    _children.clear();
    _components.clear();
}

bool SceneObject::IsBeingDestroyed(const Component& c) {
    return c._destroyPending;
}

bool SceneObject::SceneIsLive() const {
    return _scene && _scene->live();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // An object without a parent only records the flag here, and so does one under an inactive
    // parent; the flag takes effect when that parent is activated.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : false;
    if (parentActive)
        PropagateActive(active);
}

void SceneObject::PropagateActive(bool active) {
    if (_activeInHierarchy == active)
        return;
    // A child switched off by itself stays off when its parent comes on, and the walk stops here
    // for its whole subtree.
    if (active && !_activeSelf)
        return;
    _activeInHierarchy = active;
    if (active)
        ActivateComponents();
    else
        DeactivateComponents();
    // The children as they were: a component may move one away (to the persistent scene) or
    // destroy one while the others are still being visited.
    std::vector<Ref<SceneObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.emplace_back(child.get());
    for (const auto& child : children) {
        // A component may also have deactivated us again while activating.
        if (active && !_activeInHierarchy)
            break;
        if (!child || child->_parent != this)
            continue;
        if (!active || child->_activeSelf)
            child->PropagateActive(active);
    }
}

void SceneObject::ActivateComponents() {
    if (!SceneIsLive())
        return;
    // Indexed, with the size read each round, because a callback may add a component and
    // reallocate the vector; the reference c survives that, since the vector holds pointers.
    for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component& c = *_components[i];
        if (c._destroyPending)
            continue;
        if (!c._created)
            c.CallCreate();
        if (c._enabled && _activeInHierarchy)
            Guarded(c, "OnActivate", [&c] { c.OnActivate(); });
    }
}

void SceneObject::DeactivateComponents() {
    if (!SceneIsLive())
        return;
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (!c._created)
            continue;
        if (c._enabled)
            Guarded(c, "OnDeactivate", [&c] { c.OnDeactivate(); });
        // Outside the enabled check, so a disabled component's sequences stop as well.
        engine.sequences().StopOwnedBy(c);
    }
}

size_t SceneObject::SiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

// Takes one path part per round: "Canvas/PausePanel" looks for Canvas among the children, then for
// PausePanel among those of Canvas. Empty parts and "." are skipped, so an empty path returns this
// object, and ".." above the root ends in null. Of siblings with the same name, the first not
// marked for destruction wins.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            at = at->_parent;
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == part && !child->_destroyPending) {
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    if (!_parent)
        return "/";
    std::string path;
    // Stops before the object without a parent, so the root's name never appears: PausePanel under
    // Canvas gives "/PausePanel" and then "/Canvas/PausePanel".
    for (const SceneObject* o = this; o && o->_parent; o = o->_parent) path.insert(0, "/" + o->_name);
    return path;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor)
            return true;
    return false;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return AdoptChild(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *child;
    adopted._parent = this;
    // The scene must be set before the activation below, because SceneIsLive reads it.
    adopted.SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    adopted._transform.MarkDirty();
    if (_activeInHierarchy && adopted._activeSelf)
        adopted.PropagateActive(true);
    return adopted;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (!_parent)
        return nullptr;
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise delete this object; the caller owns it
    // from here.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (!_parent)
        return;  // the scene root stays where it is
    if (!parent)
        parent = &_scene->root();
    if (parent == _parent || parent == this || parent->IsDescendantOf(*this))
        return;
    // Read before the move, while the old ancestors still count. Without rotation or scale, an
    // object at local x 2 under a parent at 10 has world x 12; under a new parent at 5 its local x
    // becomes 7. Local scale is not adjusted.
    const Vec3 worldPosition = _transform.position();
    const Quat worldRotation = _transform.rotation();
    const bool wasActive = _activeInHierarchy;
    auto self = DetachFromParent();
    self->_parent = parent;
    self->SetSceneRecursive(parent->_scene);
    parent->_children.push_back(std::move(self));
    _transform.MarkDirty();
    if (worldPositionStays)
        _transform.SetPositionAndRotation(worldPosition, worldRotation);
    const bool nowActive = parent->_activeInHierarchy && _activeSelf;
    if (wasActive != nowActive) {
        _activeInHierarchy = wasActive;
        PropagateActive(nowActive);
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._object = this;
    _components.push_back(std::move(component));
    ++_componentsChanged;
    if (_activeInHierarchy && SceneIsLive()) {
        added.CallCreate();
        if (added._enabled && _activeInHierarchy)
            Guarded(added, "OnActivate", [&added] { added.OnActivate(); });
    }
    return added;
}

// Hands the component to the caller without running any callback; null, with the counter
// unchanged, when it is not one of ours.
std::unique_ptr<Component> SceneObject::RemoveComponent(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == _components.end())
        return nullptr;
    auto removed = std::move(*it);
    _components.erase(it);
    ++_componentsChanged;
    return removed;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : _components)
        if (c->Type().IsA(type) && !c->_destroyPending)
            return c.get();
    return nullptr;
}

}  // namespace ff

/*
 * Holds a tree of objects that stays staged until GoLive passes activation down from the root, and
 * that Unload deactivates and then destroys.
 */
#include "platform/scene/Scene.h"

#include "platform/engine/Engine.h"

namespace ff {

Scene::Scene(std::string name) : _name(std::move(name)), _root(std::make_unique<SceneObject>("")) {
    _root->_scene = this;
}

Scene::~Scene() {
    if (_live)
        Unload();
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty())
        return _root.get();
    return _root->Find(path);
}

void Scene::GoLive() {
    if (_live)
        return;
    _live = true;
    _root->PropagateActive(true);
}

void Scene::Unload() {
    if (!_live)
        return;
    Engine& engine = Engine::Current();
    // The whole tree is deactivated before the first object is destroyed. The loop ends because
    // DestroyImmediate takes each child off the root's list.
    _root->PropagateActive(false);
    while (!_root->children().empty()) engine.DestroyImmediate(*_root->children().back());
    _live = false;
}

}  // namespace ff

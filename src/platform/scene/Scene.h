#pragma once
// A loaded scene: a name and a tree of objects under an unnamed root. A scene is built first
// (staged: no lifecycle calls) and then goes live, which creates and activates its objects.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/SceneObject.h"

namespace ff {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    SceneObject& root() { return *_root; }
    const SceneObject& root() const { return *_root; }
    bool live() const { return _live; }

    // "/Canvas/PausePanel" or "Canvas/PausePanel"; "/" is the root.
    SceneObject* Find(std::string_view path) const;
    SceneObject& CreateObject(std::string name) { return _root->CreateChild(std::move(name)); }

    // Creates and activates the objects that are active, in order, parents first.
    void GoLive();
    // Deactivates and destroys every object, with their OnDeactivate and OnDestroy.
    void Unload();

private:
    std::string _name;
    std::unique_ptr<SceneObject> _root;
    bool _live = false;
};

}  // namespace ff

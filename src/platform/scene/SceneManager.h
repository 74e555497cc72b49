#pragma once
// Loads scenes by name, one active at a time, plus one scene of objects that persist across
// loads. A load by name happens at the end of the frame; an asynchronous load prepares the scene
// and waits for activation to be allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/log/Result.h"
#include "platform/scene/Scene.h"

namespace ff {

class Engine;

// What LoadSceneAsync hands back: progress stops at 0.9 until activation is allowed.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string error;  // a content error ends the load; the current scene stays
};

class SceneManager {
public:
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene* active() const { return _active.get(); }
    Scene& persistent() { return *_persistent; }
    std::string activeSceneName() const { return _active ? _active->name() : std::string(); }

    // Replaces the active scene at the end of this frame. A scene that cannot be loaded is
    // logged and the current scene stays.
    void LoadScene(std::string name);
    // Replaces the active scene now; fails with the content's error when it cannot be loaded.
    Status LoadSceneNow(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string name);
    // Keeps a top-level object (and its children) across scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    bool IsLoadPending() const { return !_pendingName.empty() || _async != nullptr; }

    // Scenes made in code rather than content (tests, tools); they win over content of the same name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool SceneExists(std::string_view name) const;

    // The active scene, then the persistent one.
    template <class F>
    void ForEachScene(F&& visit) const {
        if (_active)
            visit(*_active);
        visit(*_persistent);
    }
    // "/Path" in the active scene, then the persistent one; a leading scene name picks the scene.
    SceneObject* FindObject(std::string_view path) const;

    // Called by the engine at the end of each frame.
    void EndOfFrame();

private:
    std::unique_ptr<Scene> Build(std::string_view name);
    void Activate(std::unique_ptr<Scene> scene);

    Engine& _engine;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::map<std::string, SceneBuilder, std::less<>> _registered;
    std::string _pendingName;
    std::shared_ptr<AsyncLoad> _async;
    std::unique_ptr<Scene> _prepared;
};

}  // namespace ff

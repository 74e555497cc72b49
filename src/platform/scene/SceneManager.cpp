/*
 * Keeps one active scene, replaced on each load, beside a persistent one that stays for the
 * manager's lifetime. LoadScene and LoadSceneAsync only record a request; EndOfFrame carries it
 * out, so the scene is not swapped while the frame's code still runs. LoadSceneNow swaps at once.
 * These routes share Build, which makes a staged scene, and Activate, which puts it in place.
 */
#include "platform/scene/SceneManager.h"

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace ff {

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _persistent(std::make_unique<Scene>(std::string(kPersistentSceneName))) {
    _persistent->GoLive();
}

SceneManager::~SceneManager() {
    if (_active)
        _active->Unload();
    _persistent->Unload();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    _registered[std::move(name)] = std::move(builder);
}

bool SceneManager::SceneExists(std::string_view name) const {
    return _registered.contains(name) || _engine.content().HasScene(name);
}

std::unique_ptr<Scene> SceneManager::Build(std::string_view name) {
    // A registered builder wins over content of the same name.
    if (auto it = _registered.find(name); it != _registered.end()) {
        auto scene = std::make_unique<Scene>(std::string(name));
        it->second(*scene);
        return scene;
    }
    if (!_engine.content().HasScene(name))
        throw ContentError("no scene named \"" + std::string(name) + "\"");
    return _engine.content().BuildScene(name);
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The old scene is fully unloaded before the new one goes live, so their objects are never
    // active together.
    if (_active)
        _active->Unload();
    _active = std::move(scene);
    _active->GoLive();
}

void SceneManager::LoadScene(std::string name) {
    // A second request in the same frame replaces the first.
    _pendingName = std::move(name);
}

Status SceneManager::LoadSceneNow(std::string_view name) {
    try {
        // Build runs before Activate touches anything, so an unknown name leaves the current scene
        // running.
        Activate(Build(name));
        return {};
    } catch (const ContentError& e) {
        return Failure(e.what());
    }
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = std::move(name);
    _async = load;
    // Whatever was prepared belongs to the request just replaced.
    _prepared.reset();
    return load;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* top = &object;
    while (top->parent() && top->parent()->parent()) top = top->parent();
    // The climb stops at the object directly under the root: for C in A/B/C it is A, so the whole
    // branch of A moves. If it is already persistent, nothing is left to do.
    if (top->scene() == _persistent.get())
        return;
    top->SetParent(&_persistent->root(), /*worldPositionStays=*/true);
}

SceneObject* SceneManager::FindObject(std::string_view path) const {
    std::string_view inScene = path;
    while (inScene.starts_with('/')) inScene.remove_prefix(1);
    const std::string_view first = inScene.substr(0, inScene.find('/'));
    // "Main/Canvas/Pause" splits into "Main" and "Canvas/Pause". With "Main" alone the rest is
    // empty, and Find then gives that scene's root.
    const std::string_view rest =
        first.size() < inScene.size() ? inScene.substr(first.size() + 1) : std::string_view{};
    if (_active && first == _active->name())
        return _active->Find(rest);
    if (first == _persistent->name())
        return _persistent->Find(rest);
    // The first part named no scene, so the whole path is tried, in the active scene first.
    if (_active)
        if (SceneObject* found = _active->Find(inScene))
            return found;
    return _persistent->Find(inScene);
}

void SceneManager::EndOfFrame() {
    if (!_pendingName.empty()) {
        // The request is cleared before loading, so a LoadScene made by a hook during the load
        // survives until the next end of frame.
        const std::string name = std::move(_pendingName);
        _pendingName.clear();
        if (Status loaded = LoadSceneNow(name); !loaded)
            Log::Write("cannot load scene " + name + ": " + loaded.error());
    }
    if (!_async)
        return;
    // Built once, then held at 0.9 over as many frames as it takes until allowSceneActivation is
    // set.
    if (!_prepared && _async->error.empty()) {
        try {
            _prepared = Build(_async->sceneName);
            _async->progress = 0.9f;
        } catch (const ContentError& e) {
            _async->error = e.what();
            _async->isDone = true;
            Log::Write("cannot load scene " + _async->sceneName + ": " + _async->error);
            _async.reset();
            return;
        }
    }
    if (_prepared && _async->allowSceneActivation) {
        // The member is emptied before activation, so a LoadSceneAsync made by the new scene's
        // hooks is not lost. The local handle keeps the finished load alive to be marked done.
        auto load = std::move(_async);
        _async.reset();
        Activate(std::move(_prepared));
        load->progress = 1;
        load->isDone = true;
    }
}

}  // namespace ff

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Guard.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/DeviceClock.h"

namespace ff {

// Kept out of the header so that the build tree's path reaches one object file only.
std::filesystem::path DefaultContentRoot() {
    return FISTFALL_CONTENT_DIR;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : _options(std::move(options)),
      _random(_options.seed),
      _content(std::make_unique<ContentLibrary>(_options.contentRoot)),
      _prefs(PreferenceStore::InMemory()) {
    assert(!_current && "one engine at a time");
    _current = this;
    Clock::SetCurrent(&_clock);
    _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    _scenes.reset();
    _systems.clear();
    if (_prefs)
        _prefs->Commit();
    Clock::SetCurrent(nullptr);
    _current = nullptr;
}

Engine& Engine::Current() {
    assert(_current && "no engine is running");
    return *_current;
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> store) {
    if (_prefs)
        _prefs->Commit();
    _prefs = std::move(store);
}

void Engine::Frame(double realDelta) {
    _clock.BeginFrame(realDelta);
    DeviceClock::Advance(realDelta);
    for (auto& s : _systems) s->BeginFrame();
    RunFixedSteps();
    RunStartAndUpdate();
    _scheduler.RunDue(_clock.time());
    _sequences.ResumeDue(_clock);
    for (auto& s : _systems) s->AfterUpdate(_clock.deltaTime());
    for (auto& s : _systems) s->Animate(_clock.deltaTime());
    RunAfterUpdate();
    for (auto& s : _systems) s->LateAnimate();
    _executor.RunQueued();
    FlushDestroyed();
    _scenes->EndOfFrame();
    _prefs->Commit();
    CompactLive();
    for (auto& s : _systems) s->EndFrame();
}

void Engine::RunFixedSteps() {
    const int steps = _clock.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        for (size_t i = 0; i < _live.size(); ++i)
            if (Component* c = _live[i]; c && c->isActiveAndEnabled())
                Guarded(*c, "PhysicsStep", [c] { c->PhysicsStep(); });
        for (auto& s : _systems) s->FixedStep(_clock.fixedDeltaTime());
    }
}

void Engine::RunStartAndUpdate() {
    // Components that become live during this pass start next frame, as they were not active
    // when the frame's update began.
    const size_t count = _live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]; c && !c->_started && c->isActiveAndEnabled()) {
            c->_started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]; c && c->_started && c->isActiveAndEnabled())
            Guarded(*c, "Update", [c] { c->Update(); });
}

void Engine::RunAfterUpdate() {
    const size_t count = _live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]; c && c->_started && c->isActiveAndEnabled())
            Guarded(*c, "AfterUpdate", [c] { c->AfterUpdate(); });
}

void Engine::Register(Component& component) {
    component._slot = static_cast<int>(_live.size());
    _live.push_back(&component);
}

void Engine::Unregister(Component& component) {
    if (component._slot < 0)
        return;
    _live[static_cast<size_t>(component._slot)] = nullptr;
    component._slot = -1;
    ++_liveHoles;
}

void Engine::CompactLive() {
    if (_liveHoles == 0)
        return;
    std::erase(_live, nullptr);
    for (size_t i = 0; i < _live.size(); ++i) _live[i]->_slot = static_cast<int>(i);
    _liveHoles = 0;
}

void Engine::Destroy(SceneObject& object, double delaySeconds) {
    if (delaySeconds > 0) {
        _delayedDestroy.push_back({Ref<SceneObject>(object), _clock.time() + delaySeconds});
        return;
    }
    if (object._destroyPending)
        return;
    object._destroyPending = true;
    _destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (component._destroyPending)
        return;
    component._destroyPending = true;
    _componentDestroyQueue.emplace_back(component);
}

void Engine::ForgetComponent(Component& component) {
    if (component._created)
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    Unregister(component);
    _sequences.StopOwnedBy(component);
    _scheduler.CancelAll(component);
}

void Engine::DestroyImmediate(SceneObject& object) {
    if (object.activeInHierarchy())
        object.PropagateActive(false);
    // Children go first, so a component's OnDestroy still sees its parent.
    while (!object._children.empty()) DestroyImmediate(*object._children.back());
    for (auto& c : object._components) ForgetComponent(*c);
    object.DetachFromParent();  // frees the object and its subtree
}

void Engine::FlushDestroyed() {
    for (auto& d : _delayedDestroy)
        if (d.object && d.due <= _clock.time() + 1e-9)
            Destroy(*d.object);
    std::erase_if(_delayedDestroy,
                  [this](const DelayedDestroy& d) { return !d.object || d.object->_destroyPending; });

    // Destruction may queue more (OnDestroy destroying another object), so loop until empty.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                if (c->_created && c->isActiveAndEnabled())
                    Guarded(*c, "OnDeactivate", [c] { c->OnDeactivate(); });
                ForgetComponent(*c);
                c->object().RemoveComponent(*c);
            }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get())
                DestroyImmediate(*o);
    }
}

void Destroy(SceneObject& object, double delaySeconds) {
    Engine::Current().Destroy(object, delaySeconds);
}
void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}

}  // namespace ff

#pragma once
// The running game: owns the clock, the calls and sequences, the scenes, the random generator,
// the preference store and the engine systems, and runs one frame in a fixed order. Components
// reach it through Engine::Current() (one engine at a time).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/math/Random.h"
#include "platform/scene/Ref.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/time/SequenceRunner.h"

namespace ff {

class Component;
class ContentLibrary;
class PreferenceStore;
class SceneManager;
class SceneObject;

// The content folder of the source tree this build came from.
std::filesystem::path DefaultContentRoot();

class Engine {
public:
    struct Options {
        std::filesystem::path contentRoot = DefaultContentRoot();
        std::uint64_t seed = 1;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return _current; }

    // One frame that lasted `realDelta` seconds of real time.
    void Frame(double realDelta = 1.0 / 60.0);

    Clock& clock() { return _clock; }
    Scheduler& scheduler() { return _scheduler; }
    SequenceRunner& sequences() { return _sequences; }
    SceneManager& scenes() { return *_scenes; }
    ContentLibrary& content() { return *_content; }
    Random& random() { return _random; }
    MainThreadExecutor& executor() { return _executor; }
    // The store the game keeps progress in; every engine has one (in memory until SetPrefs).
    PreferenceStore& prefs() { return *_prefs; }
    void SetPrefs(std::unique_ptr<PreferenceStore> store);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        _systems.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems)
            if (auto* typed = dynamic_cast<T*>(s.get()))
                return typed;
        return nullptr;
    }

    void Destroy(SceneObject& object, double delaySeconds = 0);
    void Destroy(Component& component);
    // Destroys at once, outside the frame (scene unloading, tests).
    void DestroyImmediate(SceneObject& object);

    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // Components that have been created and not destroyed, in creation order (may hold nulls).
    const std::vector<Component*>& liveComponents() const { return _live; }

private:
    friend class Component;
    friend class SceneObject;
    void Register(Component& component);
    void Unregister(Component& component);
    void ForgetComponent(Component& component);
    void RunFixedSteps();
    void RunStartAndUpdate();
    void RunAfterUpdate();
    void FlushDestroyed();
    void CompactLive();

    static inline Engine* _current = nullptr;
    Options _options;
    Clock _clock;
    Scheduler _scheduler;
    SequenceRunner _sequences;
    Random _random;
    MainThreadExecutor _executor;
    std::unique_ptr<ContentLibrary> _content;
    std::unique_ptr<PreferenceStore> _prefs;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<Component*> _live;
    size_t _liveHoles = 0;
    std::vector<Ref<SceneObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<DelayedDestroy> _delayedDestroy;
    bool _quitRequested = false;
};

}  // namespace ff

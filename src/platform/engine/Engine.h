#pragma once
// The running game: owns the clock, the calls and sequences, the scenes, the random generator,
// the preference store and the engine systems, and runs one frame in a fixed order. Components
// reach it through Engine::Current() (one engine at a time).
#include <array>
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
        _systemsStamp = NextSystemsStamp();
        return added;
    }
    template <class T>
    T* GetSystem() const {
        // Components ask for their system many times a frame: each type's answer is kept until
        // another engine asks or a system is added. Per thread, as a thread may ask its own engine.
        struct Answer {
            std::uint64_t systemsStamp = 0;
            T* system = nullptr;
        };
        static thread_local Answer answer;
        if (answer.systemsStamp != _systemsStamp)
            answer = {_systemsStamp, FindSystem<T>()};
        return answer.system;
    }

    void Destroy(SceneObject& object, double delaySeconds = 0);
    void Destroy(Component& component);
    // Destroys at once, outside the frame (scene unloading, tests).
    void DestroyImmediate(SceneObject& object);

    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // Components that have been created and not destroyed, in creation order (may hold nulls).
    const std::vector<Component*>& liveComponents() const { return _live; }

    // The passes of a frame that call every live component that takes part in them.
    enum class Pass : std::uint8_t { PhysicsStep, Update, AfterUpdate };
    // `component` has nothing to do in `pass` (its type keeps the default): from the end of this
    // frame on the pass no longer visits it.
    void LeavePass(const Component& component, Pass pass);

private:
    template <class T>
    T* FindSystem() const {
        for (const auto& s : _systems)
            if (auto* typed = dynamic_cast<T*>(s.get()))
                return typed;
        return nullptr;
    }
    // A stamp no engine has had: every engine's set of systems gets its own.
    static std::uint64_t NextSystemsStamp();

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
    std::vector<std::uint32_t>& PassList(Pass pass) { return _passes[static_cast<size_t>(pass)]; }
    // Keeps the entries of `slots` still live (and, with `pass`, still in it), renumbered.
    void Renumber(std::vector<std::uint32_t>& slots, int pass) const;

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
    std::uint64_t _systemsStamp = NextSystemsStamp();
    std::vector<Component*> _live;
    size_t _liveHoles = 0;
    // Per slot of _live: a bit for each pass the component has left.
    std::vector<std::uint8_t> _leftPasses;
    // Per pass, the slots of _live it visits, in creation order; the components that have not
    // started yet. A pass over only these touches none of the many components with nothing to
    // do (a fighter's meshes), which a walk over every live one did each pass.
    std::array<std::vector<std::uint32_t>, 3> _passes;
    std::vector<std::uint32_t> _unstarted;
    bool _passesLeft = false;
    // Scratch for CompactLive: each old slot's new one.
    std::vector<std::uint32_t> _renumbered;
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

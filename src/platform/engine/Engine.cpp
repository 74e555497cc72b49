/*
 * Runs the game one frame at a time and keeps the books on live components and pending
 * destruction. Each component has a slot in _live, and the pass lists hold slot numbers, not
 * pointers, so components may come and go while a pass walks its list. During a frame slots are
 * only added or emptied; CompactLive closes the gaps near the end, once the passes are over.
 * Destroy likewise only queues, and FlushDestroyed does the work after the passes and the executor
 * have run.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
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

// The random generator and the content library read _options, so it must stay declared before them
// in the class.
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
    // Scenes go first, while the systems and Engine::Current() still exist for whatever their
    // components do on the way out.
    _scenes.reset();
    // A new stamp outdates the answers GetSystem has kept before the systems they point to are
    // freed.
    _systemsStamp = NextSystemsStamp();
    _systems.clear();
    if (_prefs)
        _prefs->Commit();
    Clock::SetCurrent(nullptr);
    _current = nullptr;
}

// Shared by all engines, hence atomic. It starts at 1 because 0 marks a GetSystem answer not
// filled in yet.
std::uint64_t Engine::NextSystemsStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Engine& Engine::Current() {
    assert(_current && "no engine is running");
    return *_current;
}

// Commits the old store before letting it go. The new one must not be null, as Frame and prefs()
// use it unchecked.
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
    // Follows the flush, so the slots emptied there are closed in the same frame.
    CompactLive();
    for (auto& s : _systems) s->EndFrame();
}

namespace {
// A slot of _live whose component has gone.
constexpr std::uint32_t kGone = ~std::uint32_t{0};
}  // namespace

void Engine::RunFixedSteps() {
    const int steps = _clock.TakeFixedSteps();
    const auto& stepping = PassList(Pass::PhysicsStep);
    for (int step = 0; step < steps; ++step) {
        // The size is read afresh on each turn, so a component registered during a step is reached
        // in that same step.
        for (size_t i = 0; i < stepping.size(); ++i)
            if (Component* c = _live[stepping[i]]; c && c->isActiveAndEnabled())
                Guarded(*c, "PhysicsStep", [c] { c->PhysicsStep(); });
        for (auto& s : _systems) s->FixedStep(_clock.fixedDeltaTime());
    }
}

void Engine::RunStartAndUpdate() {
    // Components that become live during this pass start next frame, as they were not active
    // when the frame's update began.
    const auto& updating = PassList(Pass::Update);
    const size_t updateCount = updating.size();
    const size_t startCount = _unstarted.size();
    bool started = false;
    for (size_t i = 0; i < startCount; ++i)
        if (Component* c = _live[_unstarted[i]]; c && !c->_started && c->isActiveAndEnabled()) {
            // Marked before the call, so the component can also get its first Update in the loop
            // below, in the same frame.
            c->_started = started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    // Components that were inactive stay listed and start in the first frame that finds them
    // active.
    if (started)
        std::erase_if(_unstarted,
                      [this](std::uint32_t slot) { return _live[slot] && _live[slot]->_started; });
    for (size_t i = 0; i < updateCount; ++i)
        if (Component* c = _live[updating[i]]; c && c->_started && c->isActiveAndEnabled())
            Guarded(*c, "Update", [c] { c->Update(); });
}

void Engine::RunAfterUpdate() {
    const auto& after = PassList(Pass::AfterUpdate);
    const size_t count = after.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _live[after[i]]; c && c->_started && c->isActiveAndEnabled())
            Guarded(*c, "AfterUpdate", [c] { c->AfterUpdate(); });
}

// Every component enters every pass and leaves those it has no use for through LeavePass. _live
// and _leftPasses share the slot as index, so they must grow together.
void Engine::Register(Component& component) {
    const auto slot = static_cast<std::uint32_t>(_live.size());
    component._slot = static_cast<int>(slot);
    _live.push_back(&component);
    _leftPasses.push_back(0);
    for (auto& pass : _passes) pass.push_back(slot);
    _unstarted.push_back(slot);
}

// Only empties the slot, as a pass may be walking the lists. The slot of -1 makes a second call do
// nothing.
void Engine::Unregister(Component& component) {
    if (component._slot < 0)
        return;
    _live[static_cast<size_t>(component._slot)] = nullptr;
    component._slot = -1;
    ++_liveHoles;
}

void Engine::LeavePass(const Component& component, Pass pass) {
    if (component._slot < 0)
        return;
    // AfterUpdate has the value 2, so leaving it sets the bit 1 << 2 = 4. The list entry itself
    // stays until CompactLive.
    _leftPasses[static_cast<size_t>(component._slot)] |=
        static_cast<std::uint8_t>(1u << static_cast<int>(pass));
    _passesLeft = true;
}

// Closes the gaps and keeps creation order. With _live as A, null, C, the new slots are 0, gone,
// 1: C moves to slot 1, and a pass list of 0, 1, 2 becomes 0, 1.
void Engine::CompactLive() {
    if (_liveHoles == 0 && !_passesLeft)
        return;
    _renumbered.assign(_live.size(), kGone);
    std::uint32_t kept = 0;
    for (size_t i = 0; i < _live.size(); ++i) {
        Component* c = _live[i];
        if (!c)
            continue;
        _renumbered[i] = kept;
        _live[kept] = c;
        _leftPasses[kept] = _leftPasses[i];
        c->_slot = static_cast<int>(kept++);
    }
    _live.resize(kept);
    _leftPasses.resize(kept);
    // Renumber looks up _leftPasses by new slot, so this must follow the moves above.
    for (size_t pass = 0; pass < _passes.size(); ++pass) Renumber(_passes[pass], static_cast<int>(pass));
    // With -1 the passes left are ignored: a component that has left them all still needs its
    // Start.
    Renumber(_unstarted, -1);
    _liveHoles = 0;
    _passesLeft = false;
}

// Filters in place: the write position never overtakes the read position, so no entry is lost
// before it is read.
void Engine::Renumber(std::vector<std::uint32_t>& slots, int pass) const {
    size_t kept = 0;
    for (const std::uint32_t old : slots) {
        const std::uint32_t now = _renumbered[old];
        if (now == kGone || (pass >= 0 && (_leftPasses[now] >> pass) & 1u))
            continue;
        slots[kept++] = now;
    }
    slots.resize(kept);
}

void Engine::Destroy(SceneObject& object, double delaySeconds) {
    if (delaySeconds > 0) {
        _delayedDestroy.push_back({Ref<SceneObject>(object), _clock.time() + delaySeconds});
        return;
    }
    if (object._destroyPending)
        return;
    // The mark keeps an object from being queued twice. A delayed request does not set it, so a
    // later immediate one still takes effect.
    object._destroyPending = true;
    _destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (component._destroyPending)
        return;
    component._destroyPending = true;
    ++component.object()._componentsChanged;
    _componentDestroyQueue.emplace_back(component);
}

// Sequences and calls are stopped after OnDestroy, so those it starts for this component end too.
void Engine::ForgetComponent(Component& component) {
    if (component._created)
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    Unregister(component);
    _sequences.StopOwnedBy(component);
    _scheduler.CancelAll(component);
}

// Takes children from the back until none are left, which ends because each detaches itself as the
// last step of its own call.
void Engine::DestroyImmediate(SceneObject& object) {
    if (object.activeInHierarchy())
        object.PropagateActive(false);
    // Children go first, so a component's OnDestroy still sees its parent.
    while (!object._children.empty()) DestroyImmediate(*object._children.back());
    for (auto& c : object._components) ForgetComponent(*c);
    object.DetachFromParent();  // frees the object and its subtree
}

void Engine::FlushDestroyed() {
    // An object that is due joins the queue emptied below, so it goes in this same frame; the
    // small margin absorbs rounding in the times.
    for (auto& d : _delayedDestroy)
        if (d.object && d.due <= _clock.time() + 1e-9)
            Destroy(*d.object);
    std::erase_if(_delayedDestroy,
                  [this](const DelayedDestroy& d) { return !d.object || d.object->_destroyPending; });

    // Destruction may queue more (OnDestroy destroying another object), so loop until empty.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        // The queue is moved out before the walk, because the callbacks may add to the member
        // while it runs; additions wait for the next round.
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

// Animation cost per frame: 50 animators, each driving 20 bones of its own rig through a running
// cross-fade between two clips; also counts heap allocations in the steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ValueCurve.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace {

// Times one animation frame over 50 rigs built in code and, separately, a single curve evaluation.
// MakeClip feeds MakeController, whose one controller all the rigs share, so the clips are built
// once while each rig has its own bones. Ten warm-up frames run before the allocation count is
// read, and the growth from then on, divided by the frames timed, becomes a counter. That count
// covers every caller of the replaced operator new, not just the animation code.
std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see that the deletes
// below pair with this new, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would turn a zero-size new into bad_alloc, so one byte is
    // asked for instead.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace ff {
namespace {

constexpr int kAnimators = 50;
constexpr int kBones = 20;

// Clips are made in code, so the benchmark needs no content folder.
class CodeContext : public ReadContext {
public:
    CodeContext() : ReadContext("bench") {}
    SceneObject* FindObject(std::string_view) override { return nullptr; }
    std::shared_ptr<Asset> LoadAsset(std::string_view, const TypeInfo&) override { return nullptr; }
};

std::shared_ptr<AnimationClip> MakeClip(float phase) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    clip->loop = true;
    for (int b = 0; b < kBones; ++b) {
        ClipTrack track;
        track.path = "Bone" + std::to_string(b);
        // Even bones get a position track and odd ones a rotation track, so 20 bones split into 10
        // of each.
        track.property = b % 2 ? ClipProperty::LocalRotation : ClipProperty::LocalPosition;
        for (int k = 0; k <= 4; ++k) {
            const float t = static_cast<float>(k) * 0.25f;
            // The phase makes the two clips differ at the same key, and 6.28 is about one full
            // turn, so the keys at 0 and 1 nearly match where the clip loops.
            const float v = std::sin(phase + t * 6.28f + static_cast<float>(b)) * 30.f;
            track.keys.push_back({t,
                                  {Vec4(v, -v, 0.5f * v, 0), 3},
                                  k % 2 ? KeyInterpolation::Smooth : KeyInterpolation::Linear});
        }
        clip->tracks.push_back(std::move(track));
    }
    clip->events.push_back({0.5f, "NoSuchOperation", {}});
    CodeContext context;
    clip->OnLoaded(context);
    return clip;
}

std::shared_ptr<AnimatorController> MakeController() {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* name : {"A", "B"}) {
        AnimatorState state;
        state.name = name;
        state.clip = MakeClip(name[0] == 'A' ? 0.f : 1.f);
        controller->states.push_back(std::move(state));
    }
    // Nothing here sets this trigger; the fades timed below are started by CrossFade.
    controller->parameters.push_back({"go", AnimatorParameterType::Trigger});
    AnimatorTransition transition;
    transition.from = "A";
    transition.to = "B";
    transition.conditions.push_back({"go", ConditionMode::If});
    controller->transitions.push_back(std::move(transition));
    CodeContext context;
    controller->OnLoaded(context);
    return controller;
}

void BM_AnimateFiftyCrossFadingRigs(benchmark::State& state) {
    Engine engine;
    auto& system = engine.AddSystem<AnimationSystem>();
    auto controller = MakeController();
    std::vector<Animator*> animators;
    for (int i = 0; i < kAnimators; ++i) {
        SceneObject& rig = engine.scenes().persistent().CreateObject("Rig" + std::to_string(i));
        // These names must match the track paths built in MakeClip, Bone0 to Bone19.
        for (int b = 0; b < kBones; ++b) rig.CreateChild("Bone" + std::to_string(b));
        auto& animator = rig.AddComponent<Animator>();
        animator.controller = controller;
        animators.push_back(&animator);
    }
    // Runs before each Animate, so an animator whose fade has ended is given a new one first.
    auto keepFading = [&] {
        for (size_t i = 0; i < animators.size(); ++i)
            if (!animators[i]->IsInTransition(0))
                animators[i]->CrossFade(i % 2 ? "A" : "B", 1000.f);
    };
    for (int warm = 0; warm < 10; ++warm) {
        keepFading();
        system.Animate(1.f / 60.f);
    }
    const long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        keepFading();
        system.Animate(1.f / 60.f);
        ++frames;
    }
    // The floor of 1 avoids dividing by zero if no frame ran.
    state.counters["allocations_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(std::max(1L, frames));
    state.counters["in_transition"] = animators[0]->IsInTransition(0) ? 1 : 0;
}
BENCHMARK(BM_AnimateFiftyCrossFadingRigs)->Unit(benchmark::kMicrosecond);

void BM_ValueCurveEvaluate(benchmark::State& state) {
    const ValueCurve curve({{0, 0, 0, 1}, {0.5f, 3, 2, 2}, {1, 10, 0, 0}, {2, 4, -1, 0}});
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // Sweeps from about -0.1 to 2.2 in steps of 0.001, some 2300 calls a pass, so times before
        // the first key and after the last are evaluated too.
        t = t > 2.2f ? -0.1f : t + 0.001f;
    }
}
BENCHMARK(BM_ValueCurveEvaluate);

}  // namespace
}  // namespace ff

// One frame of a scene full of components: the engine's own cost per component, and the cost with
// a little work in each.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Does nothing: what is measured is the frame itself.
class IdleComponent : public Component {};

// Turns and moves its object a little each frame, as simple game behaviours do.
class BusyComponent : public Component {
public:
    void Update() override {
        const float dt = Engine::Current().clock().deltaTime();
        transform().Rotate({0, 90 * dt, 0});
        transform().SetLocalPosition(transform().localPosition() + transform().forward() * dt);
        travelled += dt;
    }
    float travelled = 0;
};

template <class C>
void FrameOf(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    engine.scenes().RegisterScene("Bench", [count](Scene& scene) {
        for (int i = 0; i < count; ++i) scene.CreateObject("Object" + std::to_string(i)).AddComponent<C>();
    });
    if (!engine.scenes().LoadSceneNow("Bench"))
        state.SkipWithError("the scene did not load");
    engine.Frame();  // Start runs in the first frame; measure the frames after it
    for (auto _ : state) engine.Frame();
    state.counters["components"] = static_cast<double>(count);
}

void BM_FrameIdleComponents(benchmark::State& state) {
    FrameOf<IdleComponent>(state);
}
void BM_FrameBusyComponents(benchmark::State& state) {
    FrameOf<BusyComponent>(state);
}

BENCHMARK(BM_FrameIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBusyComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ff

/*
 * Start remembers the resting place and the renderers below the object, and Update hands the
 * unscaled clock to Tick, which does the work. The turn is built up from time steps, while the bob
 * and the pulse are worked out afresh from absolute time, so they do not drift.
 */
#include "platform/render/Beacon.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(Beacon)

void Beacon::Describe(TypeBuilder<Beacon>& t) {
    t.Field("degreesPerSecond", &Beacon::degreesPerSecond);
    t.Field("bobHeight", &Beacon::bobHeight);
    t.Field("bobRate", &Beacon::bobRate);
    t.Field("glow", &Beacon::glow);
    t.Field("glowLow", &Beacon::glowLow);
    t.Field("glowRate", &Beacon::glowRate);
}

// Gathers the renderers once; those added below the object later do not shine.
void Beacon::Start() {
    _rest = transform().localPosition();
    std::vector<MeshRenderer*> found;
    object().GetComponentsInChildren(found, true);
    for (MeshRenderer* renderer : found) _renderers.emplace_back(renderer);
}

void Beacon::Update() {
    const Clock& clock = Engine::Current().clock();
    Tick(clock.realTime(), clock.unscaledDeltaTime());
}

void Beacon::Tick(double time, float deltaTime) {
    constexpr double kTurn = 6.283185307179586;
    // Multiplying on the left turns the object about its parent's up axis, even when it is tilted.
    if (degreesPerSecond != 0)
        transform().SetLocalRotation(math::AngleAxis(degreesPerSecond * deltaTime, math::Up) *
                                     transform().localRotation());
    // At 0 the position is never written, so other code may move the object; otherwise each tick
    // puts it back around _rest.
    if (bobHeight != 0)
        transform().SetLocalPosition(
            _rest + math::Up * (bobHeight * static_cast<float>(std::sin(kTurn * bobRate * time))));
    // The pulse rises and falls between glowLow and 1 of the peak.
    const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(kTurn * glowRate * time));
    // With glowLow 0.4, a wave of 0, 0.5 and 1 gives strength 0.4, 0.7 and 1.
    const float strength = glowLow + (1 - glowLow) * wave;
    const Color shine{glow.r * strength, glow.g * strength, glow.b * strength, 1};
    for (const Ref<MeshRenderer>& renderer : _renderers)
        if (MeshRenderer* r = renderer.Get())
            r->emission = shine;
}

}  // namespace ff

/*
 * Moves a rect sideways along a fading sine and then puts it back. Shake records the rest position
 * and starts a sequence that writes a new offset each frame. Settle restores the rect when the
 * time is up or the object is deactivated.
 */
#include "menus/PriceShake.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"

namespace ff {

FF_REGISTER_TYPE(PriceShake)

void PriceShake::Describe(TypeBuilder<PriceShake>& t) {
    t.Field("seconds", &PriceShake::seconds);
    t.Field("amplitude", &PriceShake::amplitude);
    t.Field("swings", &PriceShake::swings);
    t.Operation("Shake", &PriceShake::Shake);
}

void PriceShake::Shake() {
    _rect = GetComponent<RectTransform>();
    if (!_rect || !object().activeInHierarchy())
        return;
    // During a shake the current position is displaced; recording it would make the tag drift with
    // each restart.
    if (!_shaking)
        _rest = _rect->anchoredPosition;
    StopSequence(_run);
    _shaking = true;
    _run = StartSequence(Run());
}

void PriceShake::OnDeactivate() {
    Settle();
}

Sequence PriceShake::Run() {
    const double start = Engine::Current().clock().realTime();
    for (;;) {
        const double elapsed = Engine::Current().clock().realTime() - start;
        if (elapsed >= seconds)
            break;
        // A sine that dies away: strong at first, still at the end.
        const float t = static_cast<float>(elapsed / seconds);
        // With the defaults, 0.025 seconds in, t is 0.0625, the sine peaks at 1 and the offset is
        // 18 * 0.9375, about 16.9.
        const float offset = amplitude * (1 - t) * std::sin(t * swings * 2 * std::numbers::pi_v<float>);
        _rect->anchoredPosition = _rest + Vec2(offset, 0);
        co_await NextFrame{};
    }
    Settle();
}

void PriceShake::Settle() {
    if (_shaking && _rect)
        _rect->anchoredPosition = _rest;
    _shaking = false;
}

}  // namespace ff

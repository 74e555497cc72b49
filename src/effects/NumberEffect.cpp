/*
 * Activation writes the final value into the curve's second key and starts a sequence that waits
 * out the delay. Only then does _doCount let Update advance the time and write the label.
 * Deactivation cancels the wait and resets the count.
 */
#include "effects/NumberEffect.h"

#include <cmath>
#include <string>

#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(NumberEffect)

void NumberEffect::Describe(TypeBuilder<NumberEffect>& t) {
    t.Field("curve", &NumberEffect::curve);
    t.Field("value", &NumberEffect::value);
    t.Field("delay", &NumberEffect::delay);
    t.Field("coinCountingSound", &NumberEffect::coinCountingSound);
    t.Property("counting", &NumberEffect::counting);
}

void NumberEffect::OnActivate() {
    _text = GetComponent<Text>();
    curve.SetKeyValue(1, static_cast<float>(value));
    _start = StartSequence(DelayedStart());
}

Sequence NumberEffect::DelayedStart() {
    co_await WaitRealSeconds{delay};
    _doCount = true;
    SoundManager::PlayClick(coinCountingSound);
}

void NumberEffect::Update() {
    if (!_doCount || !_text)
        return;
    _time += Engine::Current().clock().deltaTime();
    // Rounds down, so 9.99 still shows 9.
    _text->text = std::to_string(static_cast<long long>(std::floor(curve.Evaluate(_time))));
}

void NumberEffect::OnDeactivate() {
    // Disabling does not stop sequences by itself; a count that was waiting must not start later.
    StopSequence(_start);
    _doCount = false;
    // OnActivate does not reset the time, so the next count relies on this to begin at time 0.
    _time = 0;
    if (_text)
        _text->text.clear();
}

}  // namespace ff

/*
 * Activation records the resting position and resets the age and label. Each Update then derives
 * height and opacity from the age alone, and the last one restores the resting position before
 * switching the object off.
 */
#include "effects/ChestCoinBurst.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(ChestCoinBurst)

void ChestCoinBurst::Describe(TypeBuilder<ChestCoinBurst>& t) {
    t.Field("totalCoins", &ChestCoinBurst::totalCoins);
    t.Field("label", &ChestCoinBurst::label);
}

void ChestCoinBurst::OnActivate() {
    _age = 0;
    if (auto* rect = object().GetComponent<RectTransform>())
        _start = rect->anchoredPosition;
    if (label) {
        label->text = "+" + std::to_string(totalCoins);
        label->color.a = 1;
    }
}

void ChestCoinBurst::Update() {
    _age += Engine::Current().clock().unscaledDeltaTime();
    // Capped at 1 so a long last frame cannot overshoot. Halfway, at 0.75 s, t is 0.5: 70 pixels
    // up with alpha 0.75.
    const float t = static_cast<float>(std::min(_age / kSeconds, 1.0));
    if (auto* rect = object().GetComponent<RectTransform>())
        rect->anchoredPosition = _start + Vec2(0, kRise * t);
    if (label)
        label->color.a = 1 - t * t;
    if (_age < kSeconds)
        return;
    if (auto* rect = object().GetComponent<RectTransform>())
        rect->anchoredPosition = _start;
    object().SetActive(false);
}

}  // namespace ff

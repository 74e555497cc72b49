#include "effects/EffectController.h"

#include "effects/UiPlacement.h"
#include "platform/audio/AudioClip.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(EffectController)

namespace {
// One piece shows per wait; at 60 frames a second that is about one a frame.
constexpr double kRevealStep = 0.01;
// Time after the last reveal for the pieces to land before the root goes off.
constexpr double kTail = 3;
}  // namespace

void EffectController::Describe(TypeBuilder<EffectController>& t) {
    t.Field("target", &EffectController::target);
    t.Field("effect", &EffectController::effect);
    t.Field("coinAddSound", &EffectController::coinAddSound);
    t.Field("totalCoins", &EffectController::totalCoins);
    t.Field("mainText", &EffectController::mainText);
    t.Field("effectText", &EffectController::effectText);
}

void EffectController::OnActivate() {
    ResetPieces();
    StopSequence(_reveal);
    _reveal = StartSequence(Reveal());
}

void EffectController::FlyCoins(Vec2 from, int coins, Text* label) {
    totalCoins = coins;
    if (label)
        effectText = *label;
    ui::MoveCentreTo(object(), from);
    object().SetActive(true);
}

void EffectController::FlyCoinsFrom(const SceneObject& source, int coins, Text* label) {
    FlyCoins(ui::CentreOf(source), coins, label);
}

void EffectController::ResetPieces() {
    const bool record = _restPositions.empty();
    for (size_t i = 0; i < effect.size(); ++i) {
        SceneObject* piece = effect[i].Get();
        RectTransform* rect = piece ? piece->GetComponent<RectTransform>() : nullptr;
        if (record)
            _restPositions.push_back(rect ? rect->anchoredPosition : Vec2(0));
        else if (rect && i < _restPositions.size())
            rect->anchoredPosition = _restPositions[i];
        // Pieces left on by a flight that was cut off wait for their turn like the rest.
        if (piece)
            piece->SetActive(false);
    }
}

Sequence EffectController::Reveal() {
    co_await NextFrame{};
    for (const Ref<SceneObject>& piece : effect) {
        if (piece)
            piece->SetActive(true);
        co_await WaitRealSeconds{kRevealStep};
    }
    co_await WaitRealSeconds{kTail};
    object().SetActive(false);
}

}  // namespace ff

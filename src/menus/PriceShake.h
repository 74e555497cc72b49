#pragma once
// A short side-to-side shake of a price tag, in real time, to say "not enough coins" without a
// word. The tag returns exactly to where it was authored.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class RectTransform;

class PriceShake : public Component {
    FF_TYPE(PriceShake, Component)
public:
    static void Describe(TypeBuilder<PriceShake>& t);

    void OnDeactivate() override;
    // Starts the shake again from its beginning; a shake under way keeps its rest position.
    void Shake();
    bool shaking() const { return _shaking; }

    float seconds = 0.4f;
    float amplitude = 18;  // reference pixels
    float swings = 4;

private:
    Sequence Run();
    void Settle();

    RectTransform* _rect = nullptr;
    Vec2 _rest{0};
    bool _shaking = false;
    SequenceId _run = 0;
};

}  // namespace ff

#pragma once
// The count-up: after a delay in real seconds, runs its label from the curve's first value to
// `value` along the authored curve; it starts on every activation or enabling and clears its
// label when deactivated or disabled.
#include <memory>

#include "platform/anim/ValueCurve.h"
#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class Text;

class NumberEffect : public Component {
    FF_TYPE(NumberEffect, Component)
public:
    static void Describe(TypeBuilder<NumberEffect>& t);

    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
    bool counting() const { return _doCount; }

    // The first key's value is the start; the second key's value becomes `value`, and its time
    // is the count's duration.
    ValueCurve curve{{CurveKey{0, 0, 0, 0}, CurveKey{1, 1, 0, 0}}};
    int value = 0;
    float delay = 0;
    std::shared_ptr<AudioClip> coinCountingSound;

private:
    Sequence DelayedStart();

    Ref<Text> _text;
    float _time = 0;
    bool _doCount = false;
    SequenceId _start = 0;
};

}  // namespace ff

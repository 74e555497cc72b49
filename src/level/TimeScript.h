#pragma once
// The revive countdown on the revive panel: eight real seconds from "00 : 06" to "00 : 00", then
// the level fails; its button asks for a rewarded ad instead.
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class Text;

class TimeScript : public Component {
    FF_TYPE(TimeScript, Component)
public:
    static void Describe(TypeBuilder<TimeScript>& t);

    void OnActivate() override;
    void OnButtonClick();

    Ref<Text> text;
    Ref<Animator> animator;

private:
    Sequence Countdown();

    int _hash = 0;
    SequenceId _countdown = 0;
};

}  // namespace ff

#pragma once
// The coin-total roll-up: runs a coin label from the number it shows to that number plus a
// reward, in one second, along an authored curve.
#include "platform/anim/ValueCurve.h"
#include "platform/scene/Component.h"

namespace ff {

class Text;

class MainTextEffect : public Component {
    FF_TYPE(MainTextEffect, Component)
public:
    static void Describe(TypeBuilder<MainTextEffect>& t);

    void Start() override;
    void Update() override;
    // Starts the roll-up from the label's number to that number plus coinValue (from the end of
    // a roll-up still running, so none is lost). A label that does not hold a number rolls up
    // from 0.
    void DoEffect();

    // Its first key is expected at time 0 and its second at time 1.
    ValueCurve curve{{CurveKey{0, 0, 0, 0}, CurveKey{1, 1, 0, 0}}};
    int coinValue = 0;

private:
    Ref<Text> _text;
    int _totalCoins = 0;
    bool _doEffect = false;
    float _time = 0;
};

}  // namespace ff

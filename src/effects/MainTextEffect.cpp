#include "effects/MainTextEffect.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(MainTextEffect)

namespace {
// The label's number; 0 for a label that holds anything else.
int ParseCoins(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void MainTextEffect::Describe(TypeBuilder<MainTextEffect>& t) {
    t.Field("curve", &MainTextEffect::curve);
    t.Field("coinValue", &MainTextEffect::coinValue);
    t.Operation("DoEffect", &MainTextEffect::DoEffect);
}

void MainTextEffect::Start() {
    _text = GetComponent<Text>();
}

void MainTextEffect::DoEffect() {
    if (!_text)
        _text = GetComponent<Text>();
    if (!_text)
        return;
    // A roll-up that starts while another runs (two chests' coins landing close together) goes
    // on from the sum the running one heads for, not from the number it shows halfway.
    const int from = _doEffect ? _totalCoins : ParseCoins(_text->text);
    curve.SetKeyValue(0, static_cast<float>(from));
    _totalCoins = from;
    _totalCoins = math::SaturatingAdd(_totalCoins, coinValue);
    curve.SetKeyValue(1, static_cast<float>(_totalCoins));
    _time = 0;
    _doEffect = true;
}

void MainTextEffect::Update() {
    if (!_doEffect || !_text)
        return;
    _time += Engine::Current().clock().deltaTime();
    const float lastKeyTime = curve.keys().empty() ? 0 : curve.keys().back().time;
    if (_time >= lastKeyTime) {
        // Past the last key the curve holds the sum; write it exactly, as a float cannot hold
        // every large balance.
        _text->text = std::to_string(_totalCoins);
    } else {
        // nearbyint rounds halves to even in the default rounding mode (2.5 shows 2, 3.5 shows 4).
        _text->text = std::to_string(static_cast<long long>(std::nearbyint(curve.Evaluate(_time))));
    }
    if (_time >= 1)
        _doEffect = false;
}

}  // namespace ff

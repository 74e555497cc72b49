#include "effects/TextEffect.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(TextEffect)

namespace {
// Shorter than a frame, so the label grows by one character each frame.
constexpr double kStepSeconds = 0.005;

// The length of the UTF-8 character starting at `text[at]`, so a reveal never shows half of one.
size_t CharacterLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}
}  // namespace

void TextEffect::Describe(TypeBuilder<TextEffect>&) {}

void TextEffect::OnActivate() {
    _txt = GetComponent<Text>();
    if (!_txt)
        return;
    // A label still showing what this typewriter wrote last is being shown again: replay the
    // whole text rather than capture a part of it (or nothing) as the text to reveal.
    if (_txt->text != _calculatedString || _text.empty())
        _text = _txt->text;
    _index = 0;
    _calculatedString.clear();
    _txt->text.clear();
    StartSequence(Reveal());
}

Sequence TextEffect::Reveal() {
    while (_index < _text.size()) {
        const size_t length = CharacterLength(_text, _index);
        _calculatedString.append(_text, _index, length);
        _index += length;
        if (_txt)
            _txt->text = _calculatedString;
        co_await WaitRealSeconds{kStepSeconds};
    }
}

}  // namespace ff

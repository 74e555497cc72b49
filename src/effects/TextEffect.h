#pragma once
// The typewriter: reveals its label's text one character per frame each time it is activated.
// Callers hand it a new text by setting the label before activating the object.
#include <string>

#include "platform/scene/Component.h"

namespace ff {

class Text;

class TextEffect : public Component {
    FF_TYPE(TextEffect, Component)
public:
    static void Describe(TypeBuilder<TextEffect>& t);

    void OnActivate() override;

private:
    Sequence Reveal();

    std::string _text;
    Ref<Text> _txt;
    // Bytes of _text revealed so far; always at a character boundary.
    size_t _index = 0;
    std::string _calculatedString;
};

}  // namespace ff

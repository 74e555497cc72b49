#pragma once
// A text label on the user interface.
#include <string>

#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

namespace ff {

// Where the lines of a label sit across its rectangle; they are always centred vertically.
enum class TextAlignment { Left, Center, Right };
FF_ENUM_NAMES(TextAlignment, "Left", "Center", "Right");

class Text : public Component {
    FF_TYPE(Text, Component)
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    float fontSize = 36;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

}  // namespace ff

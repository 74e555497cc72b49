#pragma once
// A text label on the user interface.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class Text : public Component {
    FF_TYPE(Text, Component)
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    float fontSize = 36;
    Color color{1, 1, 1, 1};
};

}  // namespace ff

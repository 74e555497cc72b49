#pragma once
// The click demo's score board: counts red and green hits on two labels.
#include "platform/scene/Component.h"

namespace ff {

class Text;

class ScoreHandler : public Component {
    FF_TYPE(ScoreHandler, Component)
public:
    static void Describe(TypeBuilder<ScoreHandler>& t);
    void IncreaseRedScore();
    void IncreaseGreenScore();

    Ref<Text> redScoreTxt;
    Ref<Text> greenScoreTxt;
    int redScore = 0;
    int greenScore = 0;
};

}  // namespace ff

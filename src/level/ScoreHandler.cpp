/*
 * Keeps two separate counters and, after each hit, writes the new number to the matching label.
 * Both increments are published as operations, so they can be called by name.
 */
#include "level/ScoreHandler.h"

#include <string>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(ScoreHandler)

void ScoreHandler::Describe(TypeBuilder<ScoreHandler>& t) {
    t.Field("redScoreTxt", &ScoreHandler::redScoreTxt);
    t.Field("greenScoreTxt", &ScoreHandler::greenScoreTxt);
    t.Field("redScore", &ScoreHandler::redScore);
    t.Field("greenScore", &ScoreHandler::greenScore);
    t.Operation("IncreaseRedScore", &ScoreHandler::IncreaseRedScore);
    t.Operation("IncreaseGreenScore", &ScoreHandler::IncreaseGreenScore);
}

void ScoreHandler::IncreaseRedScore() {
    ++redScore;
    // The score rises even without a label; only the display is skipped.
    if (redScoreTxt)
        redScoreTxt->text = std::to_string(redScore);
}

void ScoreHandler::IncreaseGreenScore() {
    ++greenScore;
    if (greenScoreTxt)
        greenScoreTxt->text = std::to_string(greenScore);
}

}  // namespace ff

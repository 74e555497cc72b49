/*
 * Picks one tip at random on start and keeps its index in a static, so that the next start can
 * leave it out.
 */
#include "menus/LoadingTips.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(LoadingTips)

void LoadingTips::Describe(TypeBuilder<LoadingTips>& t) {
    t.Field("tips", &LoadingTips::tips);
}

int LoadingTips::Pick(int count, int previous, float draw) {
    if (count <= 0)
        return -1;
    if (count == 1)
        return 0;
    // Draw among the others: the tip shown last is left out, so two loads never repeat one.
    const bool skip = previous >= 0 && previous < count;
    const int choices = skip ? count - 1 : count;
    // A draw of exactly 1 would land one past the last choice, hence the cap.
    int index = std::min(static_cast<int>(draw * static_cast<float>(choices)), choices - 1);
    // Steps over the skipped tip: with 4 tips and previous 1, a draw of 0.5 gives 1 out of 3
    // choices, which becomes 2.
    if (skip && index >= previous)
        ++index;
    return index;
}

void LoadingTips::Start() {
    Text* label = GetComponent<Text>();
    const int index = Pick(static_cast<int>(tips.size()), _lastShown, Engine::Current().random().Value());
    if (!label || index < 0)
        return;
    label->text = tips[static_cast<size_t>(index)];
    _lastShown = index;
}

}  // namespace ff

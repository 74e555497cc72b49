#include "menus/LevelButtonData.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace ff {

FF_REGISTER_TYPE(LevelButtonData)

void LevelButtonData::Describe(TypeBuilder<LevelButtonData>& t) {
    t.Field("button", &LevelButtonData::button);
    t.Field("lockImg", &LevelButtonData::lockImg);
}

void LevelButtonData::Unlock() {
    if (button) button->interactable = true;
    if (lockImg) lockImg->SetActive(false);
}

}  // namespace ff

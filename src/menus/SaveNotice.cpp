/*
 * Each frame shows or hides the notice object to match whether the preference store reports
 * failing saves, with the running copy held in a static slot.
 */
#include "menus/SaveNotice.h"

#include "core/RunLongService.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(SaveNotice)

void SaveNotice::Describe(TypeBuilder<SaveNotice>& t) {
    t.Field("notice", &SaveNotice::notice);
}

void SaveNotice::OnCreate() {
    TakeRunLongSlot(*this, Instance);
}

void SaveNotice::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void SaveNotice::Update() {
    const bool failing = Engine::Current().prefs().saveFailing();
    // Acts only on a difference, so the object is not switched again every frame.
    if (notice && notice->activeSelf() != failing)
        notice->SetActive(failing);
}

}  // namespace ff

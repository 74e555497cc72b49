/*
 * Turns the stored 1-based level number into a list index and activates that entry; Instance
 * follows the most recently created manager.
 */
#include "level/LevelManager.h"

#include "core/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(LevelManager)

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
    t.Field("levels", &LevelManager::levels);
    t.Property("GetCurrentLevel", &LevelManager::GetCurrentLevel);
    t.Operation("LevelSelection", &LevelManager::LevelSelection);
}

void LevelManager::OnCreate() {
    Instance = this;
}

void LevelManager::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

// With five levels, a stored 3 gives index 2, while 0 or 6 gives 0.
int LevelManager::GetCurrentLevel() const {
    const int stored = Engine::Current().prefs().GetInt(Helper::PrefKeys::Level);
    if (stored < 1 || stored > static_cast<int>(levels.size()))
        return 0;
    return stored - 1;
}

void LevelManager::LevelSelection() {
    // An empty list also yields index 0, so the size test is still needed before indexing.
    const auto index = static_cast<size_t>(GetCurrentLevel());
    if (index < levels.size() && levels[index])
        levels[index]->SetActive(true);
}

}  // namespace ff

#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace ff {

void GameManager::NextLevel() {
    const LevelManager* levels = LevelManager::Instance;
    if (!levels)
        return;
    // The level that was played, as the level manager read it (a damaged key played level 1).
    const int played = levels->GetCurrentLevel() + 1;
    if (played >= static_cast<int>(levels->levels.size())) {
        if (levelCompletePanel)
            levelCompletePanel->SetActive(false);
        if (allLevelsBeatenPanel)
            allLevelsBeatenPanel->SetActive(true);
        return;
    }
    Engine::Current().prefs().SetInt(Helper::PrefKeys::Level, played + 1);
    LoadScene(Helper::Scenes::Levels);
}

}  // namespace ff

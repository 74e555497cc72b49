#include <algorithm>

#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace ff {

int GameManager::StarsWon() const {
    const LevelData* level = LevelData::Instance;
    if (level && _time > level->threeStars)
        return 3;
    if (level && _time > level->twoStars)
        return 2;
    return 1;
}

void GameManager::RecordBestStars(int level, int stars) {
    // The level that was played, as the level manager read it: a damaged "level" key plays level 1.
    if (const LevelManager* levels = LevelManager::Instance)
        level = levels->GetCurrentLevel() + 1;
    if (level < 1)
        return;
    PreferenceStore& prefs = Engine::Current().prefs();
    const std::string key = Helper::PrefKeys::LevelStarsKey(level);
    if (prefs.GetInt(key) < stars)
        prefs.SetInt(key, stars);
}

}  // namespace ff

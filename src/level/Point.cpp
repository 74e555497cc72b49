/*
 * Runs a guidance point from its delayed chime to the player's touch. The touch marks the match
 * started, enrols the listed active enemies, wakes those on the roster and then removes the point.
 */
#include "level/Point.h"

#include "combat/DataScript.h"
#include "core/Helper.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "menus/SoundManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Hook.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Point)

void Point::Describe(TypeBuilder<Point>& t) {
    t.Property("reached", &Point::reached);
    t.Operation("PlayEnableSound", &Point::PlayEnableSound);
}

void Point::OnActivate() {
    CallLater("PlayEnableSound", kEnableSoundDelay);
}

void Point::PlayEnableSound() {
    if (GameManager::Instance && GameManager::Instance->isGame && DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->pointEnableSound);
}

void Point::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag(Helper::Tags::Player) || _onetime)
        return;
    // Set before the work below, so a further trigger call before the object is gone does nothing.
    _onetime = true;
    if (GameManager* match = GameManager::Instance) {
        if (match->arrow)
            match->arrow->SetActive(false);
        match->isGameStarted = true;
    }
    LevelData* level = LevelData::Instance;
    // Must come before the wake-up loop, which would otherwise miss the enemies enrolled here.
    if (level)
        level->UpdateEnemyCount();
    if (DataScript::Instance)
        SoundManager::PlayClick(DataScript::Instance->pointDisableSound);
    if (level) {
        // A copy, so the loop stays valid even if a woken enemy changes the roster.
        const auto enemies = level->currentEnemies;
        for (const auto& enemy : enemies)
            // Through the bound operation, so the level need not know the enemy's type.
            if (enemy)
                InvokeOnComponents(*enemy, "DisableIdleAnimation");
    }
    Destroy(object());
}

}  // namespace ff

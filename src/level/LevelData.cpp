/*
 * Keeps the roster of live enemies for the running level and publishes its settings by name. The
 * roster is two things moved side by side: the currentEnemies list and the _enemyCount number,
 * which EnemyCount returns without looking at the list. Enemies enter through AddEnemy or
 * UpdateEnemyCount and leave through RemoveEnemy or UpdateEnemies.
 */
#include "level/LevelData.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(LevelData)

void LevelData::Describe(TypeBuilder<LevelData>& t) {
    t.Field("playerPoint", &LevelData::playerPoint);
    t.Field("enemiesParent", &LevelData::enemiesParent);
    t.Field("pointsParent", &LevelData::pointsParent);
    t.Field("title", &LevelData::title);
    t.Field("description", &LevelData::description);
    t.Field("passes", &LevelData::passes);
    t.Field("time", &LevelData::time);
    t.Field("levelScore", &LevelData::levelScore);
    t.Field("threeStars", &LevelData::threeStars);
    t.Field("twoStars", &LevelData::twoStars);
    t.Field("enemies", &LevelData::enemies);
    t.Field("currentEnemies", &LevelData::currentEnemies);
    t.Property("EnemyCount", &LevelData::EnemyCount);
    t.Property("GetLevelTime", &LevelData::GetLevelTime);
    t.Property("GetLevelPasses", &LevelData::GetLevelPasses);
    t.Property("GetLevelScore", &LevelData::GetLevelScore);
    t.Property("GetTwoStars", &LevelData::GetTwoStars);
    t.Property("GetThreeStars", &LevelData::GetThreeStars);
    t.Property("GetTitle", &LevelData::GetTitle);
    t.Property("GetDescription", &LevelData::GetDescription);
    t.Operation("AddEnemy", &LevelData::AddEnemy);
    t.Operation("RemoveEnemy", &LevelData::RemoveEnemy);
    t.Operation("UpdateEnemyCount", &LevelData::UpdateEnemyCount);
    t.Operation("UpdateEnemies", &LevelData::UpdateEnemies);
}

void LevelData::OnCreate() {
    Instance = this;
}

// The check matters when a new level is created before the old one goes: the old one's teardown
// must not clear the newer Instance.
void LevelData::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

namespace {
// Erases one match at most, so an enemy listed twice keeps its second entry; an absent enemy
// leaves the list alone.
void RemoveFirst(std::vector<Ref<SceneObject>>& list, const SceneObject* enemy) {
    auto it = std::find_if(list.begin(), list.end(),
                           [enemy](const Ref<SceneObject>& e) { return e.Get() == enemy; });
    if (it != list.end())
        list.erase(it);
}
}  // namespace

void LevelData::AddEnemy(SceneObject* enemy) {
    currentEnemies.emplace_back(enemy);
    ++_enemyCount;
}

void LevelData::RemoveEnemy(SceneObject* enemy) {
    RemoveFirst(currentEnemies, enemy);
    --_enemyCount;
}

// Adds to the count instead of restarting it: with 1 counted and two of three listed enemies
// active, it ends at 3.
void LevelData::UpdateEnemyCount() {
    for (const auto& enemy : enemies)
        if (enemy && enemy->activeInHierarchy()) {
            ++_enemyCount;
            currentEnemies.push_back(enemy);
        }
}

void LevelData::UpdateEnemies(SceneObject* enemy) {
    RemoveFirst(enemies, enemy);
    RemoveFirst(currentEnemies, enemy);
    --_enemyCount;
}

}  // namespace ff

#pragma once
// One level's settings (spawn point, enemy groups, guidance points, mission texts, time limit,
// score, star thresholds) and, while it runs, the roster of live enemies.
#include <string>
#include <vector>

#include "level/LevelDefaults.h"
#include "platform/scene/Component.h"

namespace ff {

class LevelData : public Component {
    FF_TYPE(LevelData, Component)
public:
    static void Describe(TypeBuilder<LevelData>& t);
    // The active level's data: the most recently created one.
    static inline LevelData* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    // Each enemy registers itself once, before its first frame.
    void AddEnemy(SceneObject* enemy);
    // Each enemy removes itself when it dies. An enemy not in the list still lowers the count.
    void RemoveEnemy(SceneObject* enemy);
    // Registers the listed enemies that are active in the hierarchy (when a guidance point is reached).
    void UpdateEnemyCount();
    // Takes an enemy off both lists and lowers the count.
    void UpdateEnemies(SceneObject* enemy);

    int EnemyCount() const { return _enemyCount; }
    int GetLevelTime() const { return time; }
    int GetLevelPasses() const { return passes; }
    int GetLevelScore() const { return levelScore; }
    int GetTwoStars() const { return twoStars; }
    int GetThreeStars() const { return threeStars; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetDescription() const { return description; }

    Ref<SceneObject> playerPoint;
    // Its children in order are the enemy groups 0, 1, 2, ...
    Ref<SceneObject> enemiesParent;
    // Its first child is always the next guidance point to reach.
    Ref<SceneObject> pointsParent;
    std::string title;
    std::string description;
    int passes = level_defaults::kPasses;
    int time = level_defaults::kSeconds;
    int levelScore = level_defaults::kScore;
    int threeStars = level_defaults::kThreeStarSeconds;
    int twoStars = level_defaults::kTwoStarSeconds;
    std::vector<Ref<SceneObject>> enemies;
    std::vector<Ref<SceneObject>> currentEnemies;

private:
    int _enemyCount = 0;
};

}  // namespace ff

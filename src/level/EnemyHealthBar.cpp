/*
 * Ties a single on-screen bar to one enemy at a time. Follow takes an enemy from outside and draws
 * it at once, while the per-frame Update picks a replacement when the current one can no longer
 * fight and decides whether the parts are visible. The texts and the fill image belong to
 * GameManager, so drawing needs a live match.
 */
#include "level/EnemyHealthBar.h"

#include <string>

#include "combat/EnemyHealth.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(EnemyHealthBar)

void EnemyHealthBar::Describe(TypeBuilder<EnemyHealthBar>& t) {
    t.Field("parts", &EnemyHealthBar::parts);
    t.Operation("Update", &EnemyHealthBar::Update);
}

void EnemyHealthBar::OnCreate() {
    Instance = this;
}

void EnemyHealthBar::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void EnemyHealthBar::Follow(EnemyHealth& enemy) {
    if (_shown.Get() == &enemy)
        return;
    _shown = &enemy;
    Draw(enemy);
}

void EnemyHealthBar::Update() {
    const GameManager* match = GameManager::Instance;
    const bool fighting = match && match->isGameStarted;
    if (fighting && (!_shown || _shown->dead() || _shown->Health() <= 0)) {
        _shown = NextLivingEnemy();
        if (_shown)
            Draw(*_shown);
    }
    SetShown(fighting && _shown && !_shown->dead() && _shown->Health() > 0);
}

EnemyHealth* EnemyHealthBar::NextLivingEnemy() const {
    if (!LevelData::Instance)
        return nullptr;
    // The first match in list order wins, so the order of currentEnemies decides who is shown
    // next.
    for (const Ref<SceneObject>& enemy : LevelData::Instance->currentEnemies) {
        if (!enemy || !enemy->activeInHierarchy())
            continue;
        EnemyHealth* health = enemy->GetComponent<EnemyHealth>();
        if (health && !health->dead() && health->Health() > 0)
            return health;
    }
    return nullptr;
}

void EnemyHealthBar::Draw(const EnemyHealth& enemy) {
    const GameManager* match = GameManager::Instance;
    if (!match)
        return;
    if (match->enemyNameTxt)
        match->enemyNameTxt->text = enemy.name;
    // Health counts as a percentage of 100: 45 gives a fill of 0.45 and the text "45%".
    if (match->enemyHealthImage)
        match->enemyHealthImage->fillAmount = static_cast<float>(enemy.Health()) / 100.0f;
    if (match->enemyHealthPercentageTxt)
        match->enemyHealthPercentageTxt->text = std::to_string(enemy.Health()) + "%";
}

void EnemyHealthBar::SetShown(bool shown) {
    // Update calls this every frame, so the parts are touched only on a change. _visible starts
    // true, which lets the first hidden state reach them.
    if (shown == _visible)
        return;
    _visible = shown;
    for (const Ref<SceneObject>& part : parts)
        if (part)
            part->SetActive(shown);
}

}  // namespace ff

#include "combat/EnemyHealth.h"

#include "level/EnemyHealthBar.h"
#include "level/GameManager.h"
#include "platform/reflect/Hook.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(EnemyHealth)

void EnemyHealth::Describe(TypeBuilder<EnemyHealth>& t) {
    t.Property("dead", &EnemyHealth::dead);
}

void EnemyHealth::Start() {
    GameManager* match = GameManager::Instance;
    if (!match)
        return;
    HealthImage = match->enemyHealthImage;
    HealthPercentageText = match->enemyHealthPercentageTxt;
    if (match->enemyNameTxt)
        match->enemyNameTxt->text = name;
}

void EnemyHealth::ApplyDamage(int damage) {
    UpdateHealth(damage);
    if (GameManager::Instance && GameManager::Instance->enemyNameTxt)
        GameManager::Instance->enemyNameTxt->text = name;
    if (EnemyHealthBar::Instance)
        EnemyHealthBar::Instance->Follow(*this);
    // A body already down takes no second death: the roster must fall by one per enemy.
    if (health > 0 || _dead)
        return;
    _dead = true;
    // The enemy's own behaviour on the same object handles its death through its bound OnDeath.
    InvokeOnComponents(object(), "OnDeath");
    Destroy(object(), kRemoveAfterSeconds);
}

}  // namespace ff

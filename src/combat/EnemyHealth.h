#pragma once
// An enemy's health: drawn into the shared enemy bar of the heads-up display, and at 0 the enemy
// dies once and its body goes three seconds later.
#include "combat/HealthManager.h"

namespace ff {

class EnemyHealth : public HealthManager {
    FF_TYPE(EnemyHealth, HealthManager)
public:
    static void Describe(TypeBuilder<EnemyHealth>& t);
    static constexpr double kRemoveAfterSeconds = 3;

    void Start() override;
    void ApplyDamage(int damage) override;
    bool dead() const { return _dead; }

private:
    bool _dead = false;
};

}  // namespace ff

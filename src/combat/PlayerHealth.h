#pragma once
// The player fighter's health: offers the power shot once health first falls to 50, and when it
// reaches 0 the player falls, and either the revive panel or the level-failed flow follows.
#include "combat/HealthManager.h"

namespace ff {

class PlayerHealth : public HealthManager {
    FF_TYPE(PlayerHealth, HealthManager)
public:
    static void Describe(TypeBuilder<PlayerHealth>& t);
    static constexpr int kPowerShotHealth = 50;

    void Start() override;
    void ApplyDamage(int damage) override;
    // Raises health (never above 100) and stands the player up from a fall.
    void AddHealth(int amount);

    bool isDead = false;

private:
    void Fall();

    bool _oneTime = false;
};

}  // namespace ff

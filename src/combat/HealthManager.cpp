/*
 * Subtracts damage from a clamped health value and writes the result to whichever of the bar and
 * label is bound. ApplyDamage only forwards to UpdateHealth, so an override can add its own
 * reaction and still share one clamp and redraw.
 */
#include "combat/HealthManager.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(HealthManager)

void HealthManager::Describe(TypeBuilder<HealthManager>& t) {
    t.Field("name", &HealthManager::name);
    t.Field("HealthImage", &HealthManager::HealthImage);
    t.Field("HealthPercentageText", &HealthManager::HealthPercentageText);
    t.Field("health", &HealthManager::health);
    t.Property("Health", &HealthManager::Health);
    t.Operation("ApplyDamage", &HealthManager::ApplyDamage);
}

void HealthManager::ApplyDamage(int damage) {
    UpdateHealth(damage);
}

void HealthManager::UpdateHealth(int damage) {
    // In 64 bits, so that no damage value can wrap around the clamp.
    health = static_cast<int>(std::clamp<long long>(static_cast<long long>(health) - damage, 0, 100));
    if (HealthPercentageText)
        HealthPercentageText->text = std::to_string(health) + "%";
    if (HealthImage)
        HealthImage->fillAmount = static_cast<float>(health) / 100.0f;
}

}  // namespace ff

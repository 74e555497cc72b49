#pragma once
// A fighter's health, 0 to 100, drawn into a health bar and a percentage label of the heads-up
// display. Both fighters' health components derive from it.
#include <string>

#include "platform/scene/Component.h"

namespace ff {

class Image;
class Text;

class HealthManager : public Component {
    FF_TYPE(HealthManager, Component)
public:
    static void Describe(TypeBuilder<HealthManager>& t);

    int Health() const { return health; }
    // Lowers health (a negative damage raises it), kept within 0..100, and redraws.
    virtual void ApplyDamage(int damage);

    std::string name;
    Ref<Image> HealthImage;
    Ref<Text> HealthPercentageText;
    int health = 100;

protected:
    // The health update every change goes through.
    void UpdateHealth(int damage);
};

}  // namespace ff

#pragma once
// A training dummy that takes an enemy's place in a level until the fighters' own behaviour is
// in: it joins the live roster, wakes when its group's point is reached, and, defeated, leaves
// the roster and hands the fight over exactly as a fallen enemy does.
#include "platform/scene/Component.h"

namespace ff {

class StandInEnemy : public Component {
    FF_TYPE(StandInEnemy, Component)
public:
    static void Describe(TypeBuilder<StandInEnemy>& t);
    static constexpr double kRemoveAfterSeconds = 3;

    void Start() override;
    void DisableIdleAnimation() { awake = true; }
    // Falls once; a second defeat changes nothing.
    void Defeat();

    bool awake = false;
    bool dead = false;

private:
    void CheckForNextEnemies();
};

}  // namespace ff

#pragma once
// Rules for the animation events on a fighter's clips: every event reaches an operation of the
// fighter, attack clips carry their impacts (the player's with a block query ahead of each), the
// enemy's death clip hands the fight over, and the player's throw, finisher and victory clips
// carry the events their flows end with.
#include "app/ContentRules.h"

namespace ff {

class AnimatorController;
class HitData;
struct ClipEvent;

// The hit an event carries as its argument, if it carries one.
const HitData* HitDataOf(const ClipEvent& event);

void CheckClipEvents(const SceneObject& fighter, const AnimatorController& controller, FighterRole role,
                     ContentRuleReport& report);

}  // namespace ff

#pragma once
// Reads what the autoplay player sees from the running game, without changing anything: the
// match flags, the player fighter, the live enemies, the next guidance point, the power-shot
// button, the main camera and the button to press.
#include "app/autoplay/ButtonFinder.h"
#include "app/autoplay/Situation.h"

namespace ff {

class SceneObject;

class SituationReader {
public:
    // Fills `out` (its enemy list is reused, so reading allocates nothing once it has grown).
    void Read(Situation& out) const;

private:
    static void ReadMatch(Situation& out);
    static void ReadPlayer(const SceneObject& player, Situation& out);
    static void ReadLevel(Situation& out);
    static void ReadCamera(Situation& out);
};

}  // namespace ff

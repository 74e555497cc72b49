#pragma once
// What a player keeps in mind about the enemies from moment to moment: when one of its blows was
// last answered (an enemy flinched and lost health, or caught it in the guard), who has just
// started a blow, and who has shut the guard for a while (caught two blows in quick succession:
// every blow on it costs stamina and does nothing until the guard opens again).
#include <cstdint>
#include <vector>

#include "app/autoplay/Situation.h"

namespace ff {

class FightMemory {
public:
    // A fall of the stamina (as a fraction of the full bar) this big in one frame is a blow caught.
    static constexpr float kCaughtStamina = 0.1f;
    // A second block this soon after the first means the guard is shut ...
    static constexpr double kGuardSign = 1.2;
    // ... and it stays shut about this long from then on (game seconds).
    static constexpr double kGuardHold = 2.6;

    // Takes in one frame's situation; call it once a frame, before asking.
    void Note(const Situation& s);

    // Game seconds at which a blow was last seen to land or be caught.
    double answeredAt() const { return _answeredAt; }
    bool Guarding(std::uint64_t id, double now) const;
    // The enemy began a blow in the frame last noted.
    bool StartedBlow(std::uint64_t id) const;
    void Forget();

private:
    struct Seen {
        std::uint64_t id = 0;
        int health = 0;
        bool attacking = false;
        bool startedBlow = false;
        double caughtAt = -1e9;
        double guardUntil = -1e9;
        bool present = false;
    };
    Seen* Find(std::uint64_t id);
    const Seen* Find(std::uint64_t id) const;
    void NoteEnemy(const EnemyView& enemy);
    void NoteCaught(const Situation& s);

    std::vector<Seen> _seen;
    double _answeredAt = -1e9;
    double _now = 0;
    float _stamina = 1;
};

}  // namespace ff

#include "app/autoplay/FightMemory.h"

#include <algorithm>

namespace ff {

void FightMemory::Note(const Situation& s) {
    for (Seen& seen : _seen) seen.present = false;
    for (const EnemyView& enemy : s.enemies) NoteEnemy(enemy, s.time);
    // The fallen and the beaten groups are out of mind.
    std::erase_if(_seen, [](const Seen& seen) { return !seen.present; });
}

void FightMemory::NoteEnemy(const EnemyView& enemy, double now) {
    // One that cannot be told from the others cannot be remembered either.
    if (enemy.id == 0)
        return;
    Seen* seen = Find(enemy.id);
    if (!seen) {
        _seen.push_back(Seen{enemy.id, enemy.health, enemy.attacking, enemy.blocking});
        seen = &_seen.back();
    }
    seen->present = true;
    if (enemy.health < seen->health)
        _answeredAt = now;
    if (enemy.blocking && !seen->blocking) {
        _answeredAt = now;
        if (now - seen->blockedAt <= kGuardSign)
            seen->guardUntil = now + kGuardHold;
        seen->blockedAt = now;
    }
    seen->startedBlow = enemy.attacking && !seen->attacking;
    seen->health = enemy.health;
    seen->attacking = enemy.attacking;
    seen->blocking = enemy.blocking;
}

bool FightMemory::Guarding(std::uint64_t id, double now) const {
    const Seen* seen = Find(id);
    return seen && now < seen->guardUntil;
}

bool FightMemory::StartedBlow(std::uint64_t id) const {
    const Seen* seen = Find(id);
    return seen && seen->startedBlow;
}

void FightMemory::Forget() {
    _seen.clear();
    _answeredAt = -1e9;
}

FightMemory::Seen* FightMemory::Find(std::uint64_t id) {
    auto it = std::find_if(_seen.begin(), _seen.end(), [id](const Seen& s) { return s.id == id; });
    return it == _seen.end() ? nullptr : &*it;
}

const FightMemory::Seen* FightMemory::Find(std::uint64_t id) const {
    return const_cast<FightMemory*>(this)->Find(id);
}

}  // namespace ff

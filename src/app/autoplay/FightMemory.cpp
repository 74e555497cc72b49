#include "app/autoplay/FightMemory.h"

#include <algorithm>
#include <limits>

namespace ff {

void FightMemory::Note(const Situation& s) {
    _now = s.time;
    for (Seen& seen : _seen) seen.present = false;
    for (const EnemyView& enemy : s.enemies) NoteEnemy(enemy);
    // The fallen and the beaten groups are out of mind.
    std::erase_if(_seen, [](const Seen& seen) { return !seen.present; });
    // A blow caught in a guard shows as sparks on the guard and a bite out of the stamina bar
    // (running only nibbles at it).
    if (s.stamina < _stamina - kCaughtStamina)
        NoteCaught(s);
    _stamina = s.stamina;
}

void FightMemory::NoteCaught(const Situation& s) {
    _answeredAt = s.time;
    Seen* guard = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const EnemyView& enemy : s.enemies) {
        Seen* seen = Find(enemy.id);
        const float distance = glm::length(
            Vec3(enemy.position.x - s.playerPosition.x, 0, enemy.position.z - s.playerPosition.z));
        if (seen && enemy.blocking && distance < nearest) {
            nearest = distance;
            guard = seen;
        }
    }
    if (!guard)
        return;
    if (s.time - guard->caughtAt <= kGuardSign)
        guard->guardUntil = s.time + kGuardHold;
    guard->caughtAt = s.time;
}

void FightMemory::NoteEnemy(const EnemyView& enemy) {
    // One that cannot be told from the others cannot be remembered either.
    if (enemy.id == 0)
        return;
    Seen* seen = Find(enemy.id);
    if (!seen) {
        _seen.push_back(Seen{enemy.id, enemy.health, enemy.attacking});
        seen = &_seen.back();
    }
    seen->present = true;
    if (enemy.health < seen->health)
        _answeredAt = _now;
    seen->startedBlow = enemy.attacking && !seen->attacking;
    seen->health = enemy.health;
    seen->attacking = enemy.attacking;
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
    _stamina = 1;
}

FightMemory::Seen* FightMemory::Find(std::uint64_t id) {
    auto it = std::find_if(_seen.begin(), _seen.end(), [id](const Seen& s) { return s.id == id; });
    return it == _seen.end() ? nullptr : &*it;
}

const FightMemory::Seen* FightMemory::Find(std::uint64_t id) const {
    return const_cast<FightMemory*>(this)->Find(id);
}

}  // namespace ff

// The autoplay player's close fighting: the swings that follow on from one another, and when it
// stops swinging (a shut guard, a stagger, out of breath, a crowd, a blow on its way).
#include "app/autoplay/AutoplayBrain.h"

namespace ff {
namespace {

// The blows and how often each is chosen, out of the sum of the weights.
struct Blow {
    KeyCode key;
    int weight;
};
constexpr Blow kBlows[] = {
    {KeyCode::Mouse0, 68},  // weak attack: the quickest to follow on, one punch after another
    {KeyCode::Alpha1, 5},   // strong attack: it aims at nobody new, so it often swings at air
    {KeyCode::Alpha2, 17},  // kick
    {KeyCode::Alpha3, 5},   // punch combo 1: its second punch finds nobody, the first one landed
    {KeyCode::Alpha4, 5},   // punch combo 2: likewise
};
// Blows in a row from one key before the next must be another.
constexpr int kMostOfOneKey = 3;
// Seconds after a knife thrown at a shut guard before the next.
constexpr Vec2 kGuardKnifePause{1, 1.5f};
// Off the knife's line by less than this (world units) is on it.
constexpr float kLineUpSlack = 0.4f;

}  // namespace

Intent AutoplayBrain::Fight(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    Intent intent;
    const float distance = GroundDistance(s.playerPosition, enemy.position);
    if (ReadyForSpecial(s)) {
        if (s.powerShotOffered && distance <= kPowerShotRange) {
            intent.tap = KeyCode::Alpha6;
            ++_counters.powerShots;
            _pending = Special::PowerShot;
            _pendingSince = s.time;
            _nextSpecialAt = _nextBlowAt = s.time + 1;
            return intent;
        }
        // The game turns a weak attack or a kick on the last enemy, weak and close, into a finisher.
        if (s.enemyCount == 1 && s.enemies.size() == 1 && enemy.health <= kFinisherHealth &&
            distance <= kFinisherRange) {
            intent.tap = _random.Value() < 0.5f ? KeyCode::Mouse0 : KeyCode::Alpha2;
            ++_counters.finishers;
            _pending = Special::Finisher;
            _pendingSince = s.time;
            _nextSpecialAt = _nextBlowAt = s.time + 1.5;
            return intent;
        }
    }
    if (s.playerReacting)
        return Stagger(s, enemy, mesh);
    if (_memory.Guarding(enemy.id, s.time))
        return KeepClear(s, enemy, mesh);
    if (auto away = BreakAway(s, mesh))
        return *away;
    if (auto back = Dodge(s, enemy, mesh))
        return *back;
    if (distance > kStrikeRange)
        return Approach(s, enemy, mesh);
    return _resting ? Rest(s, enemy, mesh) : Press(s, enemy, mesh);
}

Intent AutoplayBrain::Stagger(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    // Rocked by a blow: stumble out from among them, with the next swing pressed already so that
    // it comes the moment the fighter has its feet back (even a swing at air keeps them off).
    Intent intent;
    intent.move = AwayFromCrowd(s, enemy, mesh);
    if (_lastBlowAt < _hitAt) {
        intent.tap = ChooseBlow();
        ++_counters.attacks;
        _lastBlowAt = s.time;
        _nextBlowAt = s.time + _random.Range(0.3f, 0.45f);
    }
    return intent;
}

Intent AutoplayBrain::Rest(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    // Out of breath in reach of them: back off until the stamina is back, raising the guard now
    // and then.
    Intent intent = KeepClear(s, enemy, mesh);
    if (!intent.tap)
        intent.tap = CloseUp(s).tap;
    return intent;
}

Intent AutoplayBrain::Press(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    Intent intent = CloseUp(s);
    if (GroundDistance(s.playerPosition, enemy.position) > kReach)
        intent.move = WalkTo(s, enemy.position, mesh);
    return intent;
}

Intent AutoplayBrain::KeepClear(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    // From a safe distance the knife gets through any guard.
    if (auto knife = TryKnife(s, enemy, 1.0f, kGuardKnifePause))
        return *knife;
    Intent intent;
    if (GroundDistance(s.playerPosition, enemy.position) < kGuardDistance) {
        intent.move = AwayFromCrowd(s, enemy, mesh);
        return intent;
    }
    // Far enough: step across onto the knife's line through it, and wait there.
    const Vec3 line = math::Flat(s.playerPosition - s.cameraPosition);
    const Vec3 toEnemy = math::Flat(enemy.position - s.playerPosition);
    if (glm::length(line) > 1e-3f) {
        const Vec3 along = glm::normalize(line);
        const Vec3 across = toEnemy - along * glm::dot(toEnemy, along);
        if (glm::dot(toEnemy, along) > 0 && glm::length(across) > kLineUpSlack)
            intent.move = WalkTo(s, s.playerPosition + across, mesh);
    }
    return intent;
}

Vec3 AutoplayBrain::AwayFromCrowd(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    // Away from all of them that are close, not only this one: backing into another is no rest.
    Vec3 centre{0};
    int near = 0;
    for (const EnemyView& e : s.enemies)
        if (GroundDistance(s.playerPosition, e.position) < kGuardDistance) {
            centre += e.position;
            ++near;
        }
    Vec3 away = near ? math::Flat(s.playerPosition - centre / static_cast<float>(near)) : Vec3(0);
    if (glm::length(away) < 1e-3f)
        away = math::Flat(s.playerPosition - enemy.position);
    if (glm::length(away) < 1e-3f)
        away = -s.playerForward;
    return WalkTo(s, s.playerPosition + glm::normalize(away) * kGuardDistance, mesh);
}

std::optional<Intent> AutoplayBrain::BreakAway(const Situation& s, const NavMesh* mesh) {
    if (s.time >= _breakAwayUntil) {
        if (s.time < _nextBreakAwayAt)
            return std::nullopt;
        Vec3 centre{0};
        int near = 0;
        for (const EnemyView& e : s.enemies)
            if (GroundDistance(s.playerPosition, e.position) <= kCrowdRadius) {
                centre += e.position;
                ++near;
            }
        if (near < kCrowd)
            return std::nullopt;
        StartBreakAway(s, centre / static_cast<float>(near));
    }
    Intent intent;
    intent.move = WalkTo(s, _breakAwayTo, mesh);
    intent.sprint = true;
    return intent;
}

std::optional<Intent> AutoplayBrain::Dodge(const Situation& s, const EnemyView& fought, const NavMesh* mesh) {
    for (const EnemyView& e : s.enemies) {
        if (!_memory.StartedBlow(e.id) || GroundDistance(s.playerPosition, e.position) > kDodgeRange)
            continue;
        // The one in front, in reach, is beaten to it: a blow that lands first cuts its swing short.
        if (e.id == fought.id && !s.playerReacting && !s.playerSwinging &&
            GroundDistance(s.playerPosition, e.position) <= kStrikeRange) {
            _counterNow = true;
            continue;
        }
        if (s.time >= _dodgeUntil) {
            Vec3 away = math::Flat(s.playerPosition - e.position);
            if (glm::length(away) < 1e-3f)
                away = -s.playerForward;
            _dodgeTo = s.playerPosition + glm::normalize(away) * 3.0f;
            _dodgeUntil = s.time + kDodge;
            ++_counters.dodges;
        }
    }
    if (s.time >= _dodgeUntil)
        return std::nullopt;
    Intent intent;
    intent.move = WalkTo(s, _dodgeTo, mesh);
    intent.sprint = true;
    return intent;
}

void AutoplayBrain::StartBreakAway(const Situation& s, const Vec3& from) {
    Vec3 away = math::Flat(s.playerPosition - from);
    // Standing right on it: either side will do.
    if (glm::length(away) < 1e-3f)
        away = glm::cross(math::Up, s.playerForward);
    _breakAwayTo = s.playerPosition + glm::normalize(away) * 5.0f;
    _breakAwayUntil = s.time + kBreakAway;
    _nextBreakAwayAt = _breakAwayUntil + kBreakAwayRest;
    ++_counters.retreats;
}

Intent AutoplayBrain::CloseUp(const Situation& s) {
    Intent intent;
    if (!BlowDue(s))
        return intent;
    // Tired: no blows until the stamina is back, only a block now and then. (A block stops no
    // blow in this game, and in the middle of a fight it leaves a gap a blow comes through.)
    if (_resting) {
        if (_random.Value() < 0.3f) {
            intent.tap = KeyCode::Mouse1;
            ++_counters.blocks;
        }
        _nextBlowAt = s.time + _random.Range(0.5f, 0.9f);
        return intent;
    }
    const KeyCode blow = ChooseBlow();
    intent.tap = blow;
    ++_counters.attacks;
    const bool combo = blow == KeyCode::Alpha3 || blow == KeyCode::Alpha4;
    _lastBlowAt = s.time;
    _nextBlowAt = s.time + _random.Range(0.3f, 0.45f) + (combo ? 0.35f : 0.0f);
    _followUp = _random.Range(kFollowUpMin, kFollowUpMax);
    return intent;
}

bool AutoplayBrain::BlowDue(const Situation& s) const {
    // A staggered fighter cannot swing: the press would be lost.
    if (s.playerReacting)
        return false;
    if (_counterNow)
        return true;
    if (!s.playerSwinging)
        return s.time >= _nextBlowAt || (_swingEndedAt > _lastBlowAt && s.time >= _swingEndedAt + _followUp);
    // Mid-swing a person presses again as soon as the blow went home, so that the next one
    // follows without a pause an enemy could start a blow in.
    if (_memory.answeredAt() > _lastBlowAt)
        return s.time >= _memory.answeredAt() + _followUp;
    return s.time - _lastBlowAt >= kSwingFallback;
}

KeyCode AutoplayBrain::ChooseBlow() {
    int total = 0;
    for (const Blow& b : kBlows) total += b.weight;
    int roll = _random.Range(0, total);
    KeyCode chosen = kBlows[0].key;
    for (const Blow& b : kBlows) {
        if (roll < b.weight) {
            chosen = b.key;
            break;
        }
        roll -= b.weight;
    }
    // The same kick or combo twice cannot follow on from itself: the fighter would drop back to
    // its guard between them. The weak attack runs through its punches and always follows on.
    if (chosen == _lastBlow && chosen != KeyCode::Mouse0)
        chosen = KeyCode::Mouse0;
    // Enemies past the first level block a fourth blow in a row from one key: mix in a kick.
    if (chosen == _lastBlow && _blowRun >= kMostOfOneKey)
        chosen = KeyCode::Alpha2;
    _blowRun = chosen == _lastBlow ? _blowRun + 1 : 1;
    _lastBlow = chosen;
    return chosen;
}

}  // namespace ff

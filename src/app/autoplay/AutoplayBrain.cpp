/*
 * Turns one snapshot of the game into one intent. Decide first updates its memory from the
 * snapshot (landed specials, lost health, swings, stamina), then takes the first thing that
 * applies: press a button, keep hands off, pick up a weapon, fight the nearest enemy, or walk to
 * the guidance point. The notes come before any early return, because they compare with the
 * previous snapshot and would miss changes if skipped. Button waits run on realTime, the other
 * timers here on the snapshot's time.
 */
#include "app/autoplay/AutoplayBrain.h"

#include <limits>

namespace ff {
namespace {

// Chance that a lined-up knife throw is taken on the way in, seconds before the next try when it
// is not, and seconds after a throw before the next.
constexpr float kKnifeChance = 0.4f;
constexpr double kKnifeRetry = 1.5;
constexpr Vec2 kKnifePause{5, 10};
// A walker that moved less than this (world units) in a second is stuck and sidesteps.
constexpr float kStuckDistance = 0.3f;
constexpr double kStuckCheck = 1.0;
// Shorter than kStuckCheck, so a sidestep ends about 0.4 seconds before the next measurement can
// start another.
constexpr double kSidestep = 0.6;
// Game seconds within which a special move asked for shows its camera, if the game took it.
constexpr double kLandingWait = 0.5;

}  // namespace

AutoplayBrain::AutoplayBrain(std::uint64_t seed) : _random(seed) {}

float AutoplayBrain::GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(math::Flat(a - b));
}

// Empty when there are no enemies; at equal distance the one earlier in the list wins.
std::optional<size_t> AutoplayBrain::NearestEnemy(const Situation& s) {
    std::optional<size_t> nearest;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < s.enemies.size(); ++i)
        if (const float d = GroundDistance(s.playerPosition, s.enemies[i].position); d < best) {
            best = d;
            nearest = i;
        }
    return nearest;
}

Intent AutoplayBrain::Decide(const Situation& s, const NavMesh* mesh) {
    NoteLanding(s);
    NoteBlows(s);
    NoteSwing(s);
    _memory.Note(s);
    Intent intent;
    // Asked before the check for a match in play, so buttons can also be pressed while none is
    // being played.
    if (auto point = ChooseButton(s)) {
        intent.press = point;
        return intent;
    }
    // Hands off while the match is not being played, and while a finisher's camera runs.
    if (!s.playing || !s.hasPlayer || s.isActionCameraActive)
        return intent;
    if (auto pickup = PickUpWeapon(s))
        return *pickup;
    const auto nearest = NearestEnemy(s);
    if (s.isGameStarted && nearest)
        return Fight(s, s.enemies[*nearest], mesh);
    if (s.guidancePoint)
        intent.move = WalkTo(s, *s.guidancePoint, mesh);
    return intent;
}

// Between kTiredStamina and kRestedStamina _resting keeps its value, so stamina hovering around
// one limit does not flip it every frame. A swing's end is the first snapshot without
// playerSwinging after one with it.
void AutoplayBrain::NoteSwing(const Situation& s) {
    if (s.stamina < kTiredStamina)
        _resting = true;
    if (s.stamina > kRestedStamina)
        _resting = false;
    if (_wasSwinging && !s.playerSwinging)
        _swingEndedAt = s.time;
    _wasSwinging = s.playerSwinging;
    _counterNow = false;
}

void AutoplayBrain::NoteBlows(const Situation& s) {
    if (s.hasPlayer && _lastHealth >= 0 && s.playerHealth < _lastHealth)
        _hitAt = s.time;
    // -1 marks health as unknown, so a player who appears again is not compared with the health
    // from before.
    _lastHealth = s.hasPlayer ? s.playerHealth : -1;
}

bool AutoplayBrain::ReadyForSpecial(const Situation& s) const {
    return s.time >= _nextSpecialAt && s.time - _hitAt >= kStaggerWait && !s.playerReacting;
}

// A special counts as landed when the action camera shows while it is pending. Asked for at 12.0,
// it counts if the camera is seen at 12.3, and is dropped uncounted at 12.6 if not. Clearing
// _pending keeps the camera's later frames from counting it again.
void AutoplayBrain::NoteLanding(const Situation& s) {
    if (_pending == Special::None)
        return;
    if (s.isActionCameraActive) {
        ++(_pending == Special::PowerShot ? _counters.powerShotsLanded : _counters.finishersLanded);
        _pending = Special::None;
    } else if (s.time - _pendingSince > kLandingWait) {
        _pending = Special::None;
    }
}

std::optional<Intent> AutoplayBrain::PickUpWeapon(const Situation& s) {
    if (!s.weaponInReach || s.playerReacting || s.time < _nextPickupAt)
        return std::nullopt;
    // Set as soon as the key is tapped, so F is not tapped again on each frame the weapon stays in
    // reach.
    _nextPickupAt = s.time + kPickupWait;
    ++_counters.weaponPickups;
    Intent intent;
    intent.tap = KeyCode::F;
    return intent;
}

std::optional<Vec2> AutoplayBrain::ChooseButton(const Situation& s) {
    if (!s.button) {
        _seenButton.reset();
        return std::nullopt;
    }
    // A button is known by its purpose: a different one, or one that vanished and came back,
    // starts the wait again.
    if (_seenButton != s.button->purpose) {
        _seenButton = s.button->purpose;
        _seenSince = s.realTime;
    }
    // The result panel counts its coins up first; a person reads it before moving on.
    const double wait =
        s.button->purpose == ButtonView::Purpose::NextAfterWin ? kResultReading : kButtonReaction;
    if (s.realTime - _seenSince < wait || s.realTime - _lastPress < kAfterPress)
        return std::nullopt;
    _lastPress = s.realTime;
    ++_counters.buttonPresses;
    return s.button->screenPoint;
}

Intent AutoplayBrain::Approach(const Situation& s, const EnemyView& enemy, const NavMesh* mesh) {
    if (auto knife = TryKnife(s, enemy, kKnifeChance, kKnifePause))
        return *knife;
    Intent intent;
    intent.move = WalkTo(s, enemy.position, mesh);
    return intent;
}

std::optional<Intent> AutoplayBrain::TryKnife(const Situation& s, const EnemyView& enemy, float chance,
                                              Vec2 pause) {
    const float distance = GroundDistance(s.playerPosition, enemy.position);
    if (s.time < _nextKnifeAt || distance < kKnifeMinRange || distance > kKnifeMaxRange ||
        !KnifeLinedUp(s, enemy))
        return std::nullopt;
    // A lost draw has to block further tries for a while: drawn again on every frame, a chance of
    // 0.4 would come up within five frames about 92% of the time.
    if (_random.Value() >= chance) {
        _nextKnifeAt = s.time + kKnifeRetry;
        return std::nullopt;
    }
    // A person stops to throw.
    Intent intent;
    intent.tap = KeyCode::Alpha5;
    ++_counters.knifeThrows;
    _nextKnifeAt = s.time + _random.Range(pause.x, pause.y);
    return intent;
}

// Lined up means that the enemy lies beyond the player as seen from the camera, within
// kKnifeAimDegrees. With the camera 5 behind the player and an enemy 5 ahead and 1 to the side,
// the angle is about 11 degrees. Near-zero lengths are refused because they have no direction to
// measure.
bool AutoplayBrain::KnifeLinedUp(const Situation& s, const EnemyView& enemy) const {
    const Vec3 line = math::Flat(s.playerPosition - s.cameraPosition);
    const Vec3 toEnemy = math::Flat(enemy.position - s.playerPosition);
    if (glm::length(line) < 1e-3f || glm::length(toEnemy) < 1e-3f)
        return false;
    return math::Angle(line, toEnemy) <= kKnifeAimDegrees;
}

Vec3 AutoplayBrain::WalkTo(const Situation& s, const Vec3& target, const NavMesh* mesh) {
    return Unstick(s, _steering.Steer(mesh, s.playerPosition, target, s.time));
}

Vec3 AutoplayBrain::Unstick(const Situation& s, const Vec3& direction) {
    // A walk that starts now is measured from here.
    if (s.time - _lastWalkAt > kStuckCheck * 0.5) {
        // Otherwise a player who had stood still for a while would be measured from an old point
        // and taken for stuck at once.
        _checkedPosition = s.playerPosition;
        _checkedAt = s.time;
    }
    _lastWalkAt = s.time;
    if (s.time - _checkedAt >= kStuckCheck) {
        if (GroundDistance(s.playerPosition, _checkedPosition) < kStuckDistance && s.time >= _sidestepUntil) {
            _sidestepUntil = s.time + kSidestep;
            _sidestepSide = _random.Value() < 0.5f ? -1.0f : 1.0f;
        }
        _checkedPosition = s.playerPosition;
        _checkedAt = s.time;
    }
    // A zero direction must leave here, since it would reach normalize as a zero vector below.
    if (s.time >= _sidestepUntil || glm::length(direction) < 1e-4f)
        return direction;
    // For a level unit direction the cross product is a unit vector at right angles to it, so the
    // mix heads about 73 degrees off course while still gaining a little ground.
    const Vec3 side = glm::cross(math::Up, direction) * _sidestepSide;
    return glm::normalize(direction * 0.3f + side);
}

}  // namespace ff

#pragma once
// The autoplay player's decisions: from what it sees in a frame (a Situation), what a person at
// the controls would do now — press the button in front of it, walk to the next guidance point,
// walk up to the nearest enemy and fight it with a varied, human-paced mix of blows, blocks and
// knife throws, use the power shot when it is offered, and finish off the last enemy. The same
// seed and the same situations give the same decisions.
#include <cstdint>
#include <optional>

#include "app/autoplay/FightMemory.h"
#include "app/autoplay/NavSteering.h"
#include "app/autoplay/Situation.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Random.h"

namespace ff {

class NavMesh;

// What to do in one frame.
struct Intent {
    // The direction to walk on the ground, in world space, length 0..1 (1 runs).
    Vec3 move{0};
    std::optional<KeyCode> tap;
    // Hold the sprint key.
    bool sprint = false;
    // A pointer press and release at this screen point.
    std::optional<Vec2> press;
};

// How often each path was taken: the taps and presses the brain made.
struct AutoplayCounters {
    int attacks = 0;
    int blocks = 0;
    int knifeThrows = 0;
    int powerShots = 0;
    int finishers = 0;
    // Of those, the ones the game answered with a finisher's camera.
    int powerShotsLanded = 0;
    int finishersLanded = 0;
    int buttonPresses = 0;
    int retreats = 0;
    int dodges = 0;
    int weaponPickups = 0;
};

class AutoplayBrain {
public:
    // Distances in world units on the ground.
    static constexpr float kReach = 1.3f;           // walks no closer than this while swinging
    static constexpr float kStrikeRange = 2.1f;     // starts swinging at an enemy this near
    static constexpr float kPowerShotRange = 1.9f;  // the game's limit is 2
    static constexpr float kFinisherRange = 1.9f;   // the game's limit is 2
    static constexpr int kFinisherHealth = 20;
    static constexpr float kKnifeMinRange = 3.5f;
    static constexpr float kKnifeMaxRange = 9;
    // The knife flies along the camera's line through the player; it is thrown only when the
    // enemy stands within this angle (degrees) of that line.
    static constexpr float kKnifeAimDegrees = 10;
    // Stamina (fraction of the maximum) below which the player holds back, and above which it
    // fights again.
    static constexpr float kTiredStamina = 0.1f;
    static constexpr float kRestedStamina = 0.35f;
    // Crowded: this many enemies within this distance. The player then breaks away for a moment,
    // so that they come at it one by one.
    static constexpr int kCrowd = 4;
    static constexpr float kCrowdRadius = 2.5f;
    static constexpr double kBreakAway = 0.8;
    static constexpr double kBreakAwayRest = 2.5;
    // A guarding enemy is kept at least this far off while its guard is shut.
    static constexpr float kGuardDistance = 4.5f;
    // Mid-swing, the next blow goes in this long after the last one was seen to land (game
    // seconds), or this long after the press if nothing was seen.
    static constexpr float kFollowUpMin = 0.05f;
    static constexpr float kFollowUpMax = 0.12f;
    static constexpr double kSwingFallback = 0.35;
    // An enemy this close that starts a blow is stepped away from for this long (game seconds):
    // its blow lands only within its reach at the impact, a fraction of a second later.
    static constexpr float kDodgeRange = 2.5f;
    static constexpr double kDodge = 0.45;
    // Real seconds a button is on the screen before it is pressed, and after a press before the next.
    static constexpr double kButtonReaction = 0.6;
    static constexpr double kResultReading = 2.5;
    static constexpr double kAfterPress = 3.0;
    // Game seconds a special move waits after the player took a blow: the stagger the blow
    // starts would cut the special's cinematic short.
    static constexpr double kStaggerWait = 0.4;
    // Game seconds after reaching for a weapon before reaching again, while the game takes it up.
    static constexpr double kPickupWait = 0.5;

    explicit AutoplayBrain(std::uint64_t seed = 1);

    Intent Decide(const Situation& situation, const NavMesh* mesh);

    // The live enemy nearest the player on the ground, if any.
    static std::optional<size_t> NearestEnemy(const Situation& situation);
    static float GroundDistance(const Vec3& a, const Vec3& b);

    const AutoplayCounters& counters() const { return _counters; }

private:
    std::optional<Vec2> ChooseButton(const Situation& s);
    // A weapon passed on the way is picked up, as a person walking by one would.
    std::optional<Intent> PickUpWeapon(const Situation& s);
    Intent Fight(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    Intent Approach(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    // Swinging at the enemy in front, stepping in while it is out of reach.
    Intent Press(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    Intent CloseUp(const Situation& s);
    bool BlowDue(const Situation& s) const;
    // Staggered by a blow: out from among them, the next swing pressed.
    Intent Stagger(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    // Out of stamina: backing off between the blocks now and then.
    Intent Rest(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    // Backing off from an enemy whose guard is shut, with a knife for it when lined up.
    Intent KeepClear(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    // A throw when lined up and at range, taken with this chance; the next one comes `pause`
    // (seconds, a range) later.
    Vec3 AwayFromCrowd(const Situation& s, const EnemyView& enemy, const NavMesh* mesh);
    std::optional<Intent> TryKnife(const Situation& s, const EnemyView& enemy, float chance, Vec2 pause);
    // Running clear of a crowd of enemies, when it is one.
    std::optional<Intent> BreakAway(const Situation& s, const NavMesh* mesh);
    // Stepping back from a blow on its way, when one is.
    // When the enemy fought is the one starting it, and in reach, it is beaten to it instead.
    std::optional<Intent> Dodge(const Situation& s, const EnemyView& fought, const NavMesh* mesh);
    KeyCode ChooseBlow();
    bool KnifeLinedUp(const Situation& s, const EnemyView& enemy) const;
    Vec3 WalkTo(const Situation& s, const Vec3& target, const NavMesh* mesh);
    Vec3 Unstick(const Situation& s, const Vec3& direction);
    void NoteLanding(const Situation& s);
    void NoteBlows(const Situation& s);
    void NoteSwing(const Situation& s);
    void StartBreakAway(const Situation& s, const Vec3& from);
    bool ReadyForSpecial(const Situation& s) const;

    Random _random;
    NavSteering _steering;
    FightMemory _memory;
    AutoplayCounters _counters;

    // The button being looked at, since when (real seconds), and when the last press was.
    std::optional<ButtonView::Purpose> _seenButton;
    double _seenSince = 0;
    double _lastPress = -1e9;

    // Game seconds at which the next blow, knife throw or special may come.
    double _nextBlowAt = 0;
    // When the last blow was pressed, and how quickly the next follows one seen to land.
    double _lastBlowAt = -1e9;
    double _followUp = 0.08;
    KeyCode _lastBlow = KeyCode::Mouse0;
    int _blowRun = 0;
    // When the player's own swing last ended, and whether it is swinging now.
    double _swingEndedAt = -1e9;
    bool _wasSwinging = false;
    // The enemy in front is starting a blow: swing at it this frame.
    bool _counterNow = false;
    double _nextKnifeAt = 0;
    double _nextSpecialAt = 0;
    double _nextPickupAt = 0;
    // The player's health last seen, and when it last fell.
    int _lastHealth = -1;
    double _hitAt = -1e9;
    bool _resting = false;
    // The running clear of a crowd: until when, and which way.
    double _breakAwayUntil = -1;
    double _nextBreakAwayAt = 0;
    Vec3 _breakAwayTo{0};
    // Stepping back from a blow: until when, and where to.
    double _dodgeUntil = -1;
    Vec3 _dodgeTo{0};
    // The special move just asked for, until the game shows it started (or too long has passed).
    enum class Special { None, PowerShot, Finisher };
    Special _pending = Special::None;
    double _pendingSince = 0;

    // Where the player was when last checked for being stuck, and for how long it is sidestepping.
    Vec3 _checkedPosition{0};
    double _checkedAt = 0;
    double _lastWalkAt = -1e9;
    double _sidestepUntil = -1;
    float _sidestepSide = 1;
};

}  // namespace ff

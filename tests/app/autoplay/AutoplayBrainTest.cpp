// The autoplay player's decisions on made-up situations: whom it fights, when it walks, swings,
// rests, blocks, throws the knife, uses the power shot and goes for the finisher, how it presses
// buttons, and that a seed always gives the same play.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/autoplay/AutoplayBrain.h"
#include "app/autoplay/CaseName.h"

namespace ff {
namespace {

// Feeds hand-built Situation values to AutoplayBrain::Decide and checks the Intent that comes
// back, along with the brain's counters. Fighting supplies the basic situation, which a test then
// alters field by field; Taps and FirstBlow play it frame by frame and gather the keys tapped. No
// engine runs here, so the clock moves only when a test or helper writes s.time or s.realTime, and
// timing limits can be checked to the frame. The brain remembers what it saw and did in earlier
// calls, so time has to run forward for one brain, and a check that needs a clean memory builds a
// new one.
constexpr double kFrame = 1.0 / 60;

// The player at the origin looking along +z, the camera behind it, a match being fought.
Situation Fighting(std::vector<EnemyView> enemies) {
    Situation s;
    s.isGame = s.isGameStarted = s.playing = s.hasPlayer = true;
    s.cameraPosition = Vec3(0, 3, -4);
    // Counted before the vector is moved away on the next line; the other way round the count
    // could come out as 0.
    s.enemyCount = static_cast<int>(enemies.size());
    s.enemies = std::move(enemies);
    return s;
}

// The guard (Mouse1), the weapon pickup (F), the knife (Alpha5) and the power shot (Alpha6) do not
// count as blows, so they start no swing in Taps and do not end the search in FirstBlow.
bool IsBlow(KeyCode key) {
    return key == KeyCode::Mouse0 || key == KeyCode::Alpha1 || key == KeyCode::Alpha2 ||
           key == KeyCode::Alpha3 || key == KeyCode::Alpha4;
}

// Runs the brain on the same situation for `seconds` of game time from `s.time`; the keys it
// tapped, counted. With `swing`, each blow pressed plays for that long (seconds), as the
// fighter's swing does, unless another follows on from it.
std::map<KeyCode, int> Taps(AutoplayBrain& brain, Situation s, double seconds, double swing = 0) {
    // The situation is taken by value, so the caller's clock stays where it was. Before using the
    // same brain again the caller must set s.time past the run: after 5 seconds from 0, to 5 or
    // later.
    std::map<KeyCode, int> taps;
    const double start = s.time;
    double swingEnds = -1;
    for (int frame = 0; frame < seconds * 60; ++frame) {
        // Worked out from the frame number rather than added up, so rounding does not build up
        // over a long run.
        s.time = s.realTime = start + frame * kFrame;
        s.playerSwinging = s.time < swingEnds;
        if (const Intent intent = brain.Decide(s, nullptr); intent.tap) {
            ++taps[*intent.tap];
            // A blow pressed during a swing adds to it: with a swing of 0.5, blows at 1.0 and 1.3
            // keep the player swinging until 2.0. With a swing of 0 the end is the moment of the
            // press, so the next frame is already free.
            if (IsBlow(*intent.tap))
                swingEnds = std::max(swingEnds, s.time) + swing;
        }
    }
    return taps;
}

TEST(AutoplayBrainTest, PicksTheNearestEnemyOnTheGround) {
    // On the ground the three are 6, about 2.8 and 3 away from the origin, so the second one wins.
    Situation s = Fighting({{{0, 0, 6}}, {{-2, 0, -2}}, {{3, 9, 0}}});
    EXPECT_EQ(AutoplayBrain::NearestEnemy(s), 1u);
    // From here the third enemy is 1 away on the ground but about 9.1 with its height, while the
    // other two are about 5.8 away. Counting height would therefore change the answer.
    s.playerPosition = Vec3(3, 0, 1);
    EXPECT_EQ(AutoplayBrain::NearestEnemy(s), 2u) << "height does not count";
    EXPECT_FALSE(AutoplayBrain::NearestEnemy(Fighting({})));
}

// One row of the walking table: the situation's changes and the direction expected from a single
// decision by a new brain.
struct WalkCase {
    const char* what;
    bool started;
    std::vector<EnemyView> enemies;
    std::optional<Vec3> point;
    Vec3 heading;  // zero: stands
};

// GoogleTest finds this by argument lookup and shows the description when a case fails, instead of
// the struct's bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.what;
}

class AutoplayWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(AutoplayWalkTest, WalksWhereThePlayerShouldGo) {
    const WalkCase c = GetParam();
    Situation s = Fighting(c.enemies);
    s.isGameStarted = c.started;
    s.guidancePoint = c.point;
    AutoplayBrain brain;
    const Intent intent = brain.Decide(s, nullptr);
    // The length of the difference covers direction and size together, so a walk must be of length
    // 1 and a stand must be zero.
    EXPECT_NEAR(glm::length(intent.move - c.heading), 0, 1e-4f)
        << c.what << ": went " << intent.move.x << ", " << intent.move.z;
}

// In the second case the enemy 6 behind beats the one 9 ahead and the point to the right is
// ignored, which gives (0, 0, -1). The descriptions pass through CaseName because they also serve
// as test names, where GoogleTest does not take spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayWalkTest,
    ::testing::Values(
        WalkCase{"to the guidance point before the fight", false, {{{0, 0, -6}}}, Vec3(8, 0, 0), {1, 0, 0}},
        WalkCase{"to the nearest enemy once it starts",
                 true,
                 {{{0, 0, -6}}, {{0, 0, 9}}},
                 Vec3(8, 0, 0),
                 {0, 0, -1}},
        WalkCase{"to the point when the group is beaten", true, {}, Vec3(0, 0, 5), {0, 0, 1}},
        WalkCase{"stands within reach of its enemy", true, {{{1, 0, 0}}}, std::nullopt, {0, 0, 0}},
        WalkCase{"stands with nowhere to go", true, {}, std::nullopt, {0, 0, 0}}),
    [](const auto& walk) { return CaseName(walk.param.what); });

TEST(AutoplayBrainTest, KeepsItsHandsOffWhileTheMatchIsNotBeingPlayed) {
    // The unary plus turns each lambda into a plain function pointer. Without it the three have
    // different types and the list cannot be deduced.
    for (auto change :
         {+[](Situation& s) { s.playing = false; }, +[](Situation& s) { s.isActionCameraActive = true; },
          +[](Situation& s) { s.hasPlayer = false; }}) {
        // An enemy within reach, so that a brain that ignored the change would have something to
        // hit.
        Situation s = Fighting({{{1, 0, 0}}, {{0, 0, 8}}});
        change(s);
        AutoplayBrain brain;
        EXPECT_TRUE(Taps(brain, s, 3).empty());
        EXPECT_EQ(glm::length(brain.Decide(s, nullptr).move), 0);
    }
}

TEST(AutoplayBrainTest, PicksUpAWeaponItPassesOnceAndNotWhileStaggered) {
    Situation s = Fighting({});
    s.isGameStarted = false;
    s.guidancePoint = Vec3(0, 0, 10);
    s.weaponInReach = true;
    s.playerReacting = true;
    AutoplayBrain brain;
    EXPECT_TRUE(Taps(brain, s, 1).empty()) << "a staggered player reaches for nothing";
    s.playerReacting = false;
    // Taps ran on a copy, so the clock is moved by hand past the second already played.
    s.time = 2;
    const Intent reach = brain.Decide(s, nullptr);
    ASSERT_TRUE(reach.tap);
    EXPECT_EQ(*reach.tap, KeyCode::F);
    // The weapon is still in reach one frame later, which is what would provoke a second press.
    s.time += kFrame;
    EXPECT_FALSE(brain.Decide(s, nullptr).tap) << "the game takes a frame to hand the weapon over";
    EXPECT_EQ(brain.counters().weaponPickups, 1);
    s.weaponInReach = false;
    s.time += kFrame;
    EXPECT_GT(glm::length(brain.Decide(s, nullptr).move), 0) << "and then walks on";
}

TEST(AutoplayBrainTest, FightsWithAVariedHumanPacedMix) {
    AutoplayBrain brain(7);
    // Twenty seconds with half-second swings: the limits of 20 and 80 below mean one to four taps
    // a second on average.
    const auto taps = Taps(brain, Fighting({{{1, 0, 0}}, {{0, 0, 9}}}), 20, 0.5);
    int total = 0;
    for (const auto& [key, count] : taps) total += count;
    EXPECT_GE(total, 20) << "keeps swinging";
    EXPECT_LE(total, 80) << "no faster than about four presses a second, blows chained";
    // On a map, count only tells whether a key was tapped, giving 0 or 1; how often it was tapped
    // is the stored value, read with at below.
    for (KeyCode blow : {KeyCode::Mouse0, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4})
        EXPECT_GT(taps.count(blow), 0u) << "uses key " << static_cast<int>(blow);
    EXPECT_GT(taps.at(KeyCode::Mouse0), total / 2) << "mostly the quick punches, which follow on best";
    EXPECT_EQ(taps.count(KeyCode::Mouse1), 0u) << "no guard up mid-fight: it stops no blow and leaves a gap";
    EXPECT_EQ(taps.count(KeyCode::Alpha5) + taps.count(KeyCode::Alpha6), 0u)
        << "no knife or power shot up close";
    // Ties the counters to the taps seen: a tap booked under neither heading, or under both, would
    // break the sum.
    EXPECT_EQ(brain.counters().attacks + brain.counters().blocks, total);
}

TEST(AutoplayBrainTest, BreaksAwayFromACrowdAndComesBackToFight) {
    AutoplayBrain brain;
    // A crowd close on the player's right: it sprints off to the left for a moment.
    std::vector<EnemyView> crowd;
    // Places them at (1, 0.8), (1.3, 0.3), (1.6, -0.2) and so on in x and z: all to the right, so
    // running clear has to lead towards negative x.
    for (int i = 0; i < AutoplayBrain::kCrowd; ++i)
        crowd.push_back({{1 + 0.3f * static_cast<float>(i), 0, 0.8f - 0.5f * static_cast<float>(i)}});
    Situation s = Fighting(crowd);
    Intent intent = brain.Decide(s, nullptr);
    EXPECT_TRUE(intent.sprint);
    EXPECT_LT(intent.move.x, -0.9f);
    EXPECT_FALSE(intent.tap) << "no swing while running clear";
    EXPECT_EQ(brain.counters().retreats, 1);
    // Just past the end of the sprint, with the crowd still in place, so only the time that has
    // passed can end it.
    s.time = AutoplayBrain::kBreakAway + 0.01;
    intent = brain.Decide(s, nullptr);
    EXPECT_FALSE(intent.sprint) << "then it fights again, crowd or not, for a while";
    EXPECT_EQ(brain.counters().retreats, 1);

    // A new brain, because the first has just broken away and would stand its ground for a while
    // whatever the size of the crowd.
    AutoplayBrain fewer;
    crowd.pop_back();
    EXPECT_FALSE(fewer.Decide(Fighting(crowd), nullptr).sprint) << "one fewer is no crowd";
}

// The first blow tapped on the situation, and when; none within the frames run.
std::optional<double> FirstBlow(AutoplayBrain& brain, Situation& s, int frames) {
    // Unlike Taps this moves the caller's clock. It returns before the step, so after a blow
    // s.time is still the blow's own frame, and after an empty search it is one frame past the
    // last one tried.
    for (int frame = 0; frame < frames; ++frame, s.time += kFrame)
        if (const Intent intent = brain.Decide(s, nullptr); intent.tap && IsBlow(*intent.tap))
            return s.time;
    return std::nullopt;
}

TEST(AutoplayBrainTest, MidSwingTheNextBlowFollowsTheLastOneSeenToLand) {
    AutoplayBrain brain;
    Situation s = Fighting({{{0, 0, 1}, 100, false, false, 1}});
    ASSERT_TRUE(FirstBlow(brain, s, 1));
    s.playerSwinging = true;
    EXPECT_FALSE(FirstBlow(brain, s, 10)) << "nothing seen yet: the swing plays on";
    // The drop in health is the only sign that the blow landed; nothing else in the situation
    // changes.
    s.enemies[0].health = 90;
    const double landed = s.time;
    const auto next = FirstBlow(brain, s, 30);
    ASSERT_TRUE(next);
    EXPECT_GE(*next, landed + AutoplayBrain::kFollowUpMin - 1e-9);
    // Decisions come once a frame, so the blow may fall up to one frame after the longest delay.
    EXPECT_LE(*next, landed + AutoplayBrain::kFollowUpMax + kFrame);

    // A swing that hits nothing is followed on from a little later.
    s.playerSwinging = true;
    // The clock still stands at that blow. The enemy's health stays at 90 from here on, so no hit
    // is seen and the longer fallback wait applies.
    const double missed = *next;
    const auto after = FirstBlow(brain, s, 60);
    ASSERT_TRUE(after);
    EXPECT_NEAR(*after - missed, AutoplayBrain::kSwingFallback, kFrame + 1e-9);
}

TEST(AutoplayBrainTest, StandsOffFromAShutGuardWithoutSwingingAtIt) {
    AutoplayBrain brain;
    Situation s = Fighting({{{1, 0, 0}, 100, false, false, 1}});
    // Two blows caught in the guard in quick succession.
    for (double at : {0.1, 0.6}) {
        // A caught blow is shown by stamina falling while the enemy blocks. The guard drops again
        // a frame later, so the second round at 0.6 is a separate block and not the first one
        // going on.
        s.time = at;
        s.enemies[0].blocking = true;
        s.stamina -= 0.25f;
        brain.Decide(s, nullptr);
        s.enemies[0].blocking = false;
        s.time = at + kFrame;
        brain.Decide(s, nullptr);
    }
    s.time = 0.8;
    // Taken as a starting point rather than assumed to be 0, since the decisions in the loop may
    // have tapped blows of their own.
    const int blows = brain.counters().attacks;
    const Intent intent = brain.Decide(s, nullptr);
    EXPECT_LT(intent.move.x, -0.9f) << "backs away from it";
    s.time = 1;
    EXPECT_FALSE(FirstBlow(brain, s, 60)) << "no blows into the guard";
    EXPECT_EQ(brain.counters().attacks, blows);
    // The hold is counted from the second caught blow, at 0.6; the extra 0.1 leaves room for the
    // frame on which that guard dropped.
    s.time = 0.6 + FightMemory::kGuardHold + 0.1;
    EXPECT_TRUE(FirstBlow(brain, s, 60)) << "and fights again once it opens";
}

TEST(AutoplayBrainTest, BeatsAWindUpInFrontToItAndStepsAwayFromOneAtTheSide) {
    AutoplayBrain brain;
    Situation s = Fighting({{{0, 0, 1.2f}, 100, false, false, 1}, {{2, 0, 0}, 100, false, false, 2}});
    ASSERT_TRUE(FirstBlow(brain, s, 1));
    s.time += kFrame;
    // A quiet frame before the attack flag goes up, so the brain sees the wind-up begin.
    brain.Decide(s, nullptr);
    s.enemies[0].attacking = true;
    const Intent counter = brain.Decide(s, nullptr);
    ASSERT_TRUE(counter.tap) << "the one in front is hit before its blow lands";
    EXPECT_TRUE(IsBlow(*counter.tap));

    // A second brain, which has neither struck nor countered yet, gets its own quiet frame before
    // the enemy at the side winds up.
    AutoplayBrain other;
    s.enemies[0].attacking = false;
    other.Decide(s, nullptr);
    s.time += kFrame;
    s.enemies[1].attacking = true;
    const Intent dodge = other.Decide(s, nullptr);
    EXPECT_TRUE(dodge.sprint);
    EXPECT_LT(dodge.move.x, -0.5f) << "away from the one at the side";
    EXPECT_EQ(other.counters().dodges, 1);
}

TEST(AutoplayBrainTest, HoldsItsBlowsWhileTiredAndFightsAgainOnceRested) {
    AutoplayBrain brain;
    Situation s = Fighting({{{1, 0, 0}}, {{0, 0, 9}}});
    s.stamina = AutoplayBrain::kTiredStamina - 0.02f;
    auto taps = Taps(brain, s, 5);
    EXPECT_GT(taps[KeyCode::Mouse1], 0) << "raises its guard now and then";
    // Reading taps with [] above has put Mouse1 in the map even if its count is 0, so it must be
    // removed before the map is checked for being empty.
    taps.erase(KeyCode::Mouse1);
    EXPECT_TRUE(taps.empty()) << "only blocks while tired";
    AutoplayBrain fresh;
    EXPECT_LT(fresh.Decide(s, nullptr).move.x, -0.9f) << "and backs off from the enemy";
    // Halfway between the two limits: no longer tired, not yet rested. The same brain must be
    // used, because what is tested is that it remembers having been tired.
    s.stamina = (AutoplayBrain::kTiredStamina + AutoplayBrain::kRestedStamina) / 2;
    s.time = 5;
    taps = Taps(brain, s, 5);
    taps.erase(KeyCode::Mouse1);
    EXPECT_TRUE(taps.empty()) << "waits until well rested";
    s.stamina = AutoplayBrain::kRestedStamina + 0.1f;
    s.time = 10;
    EXPECT_FALSE(Taps(brain, s, 3).empty());
}

// One row of the special move table. Without an expected key neither special move may be used,
// though an ordinary blow is still allowed.
struct SpecialCase {
    const char* what;
    bool offered;
    int enemyCount;
    std::vector<EnemyView> enemies;
    std::optional<KeyCode> expected;  // the first key tapped; Mouse0 stands for "the weak attack or the kick"
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.what;
}

class AutoplaySpecialTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(AutoplaySpecialTest, UsesThePowerShotAndTheFinisherOnlyWhenTheGameOffersThem) {
    const SpecialCase c = GetParam();
    Situation s = Fighting(c.enemies);
    // Set apart from the list's size, since whether an enemy is the last one is told by this
    // count.
    s.enemyCount = c.enemyCount;
    s.powerShotOffered = c.offered;
    AutoplayBrain brain;
    const Intent first = brain.Decide(s, nullptr);
    // An empty expected key compares unequal to any key, so those rows fall through to the last
    // branch.
    if (c.expected == KeyCode::Mouse0) {
        ASSERT_TRUE(first.tap) << c.what;
        EXPECT_TRUE(*first.tap == KeyCode::Mouse0 || *first.tap == KeyCode::Alpha2) << c.what;
        EXPECT_EQ(brain.counters().finishers, 1) << c.what;
    } else if (c.expected) {
        EXPECT_EQ(first.tap, c.expected) << c.what;
        EXPECT_EQ(brain.counters().powerShots, 1) << c.what;
    } else {
        EXPECT_EQ(brain.counters().powerShots + brain.counters().finishers, 0) << c.what;
        EXPECT_NE(first.tap, KeyCode::Alpha6) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplaySpecialTest,
    ::testing::Values(
        SpecialCase{
            "power shot offered, enemy close", true, 2, {{{0, 0, 1.5f}}, {{0, 0, 8}}}, KeyCode::Alpha6},
        SpecialCase{
            "power shot offered, enemy too far", true, 2, {{{0, 0, 2.5f}}, {{0, 0, 8}}}, std::nullopt},
        SpecialCase{"power shot not offered", false, 2, {{{0, 0, 1.5f}}, {{0, 0, 8}}}, std::nullopt},
        SpecialCase{"last enemy at 20 health, close", false, 1, {{{0, 0, 1.5f}, 20}}, KeyCode::Mouse0},
        SpecialCase{"last enemy at 21 health", false, 1, {{{0, 0, 1.5f}, 21}}, std::nullopt},
        SpecialCase{"last enemy weak but 2.5 away", false, 1, {{{0, 0, 2.5f}, 10}}, std::nullopt},
        SpecialCase{
            "weak enemy but another one left", false, 2, {{{0, 0, 1.5f}, 10}, {{0, 0, 8}}}, std::nullopt},
        SpecialCase{
            "the power shot comes before the finisher", true, 1, {{{0, 0, 1.5f}, 10}}, KeyCode::Alpha6}),
    [](const auto& special) { return CaseName(special.param.what); });

TEST(AutoplayBrainTest, ASpecialMoveWaitsOutTheStaggerOfABlow) {
    AutoplayBrain brain;
    Situation s = Fighting({{{0, 0, 1.5f}, 10}});
    s.powerShotOffered = true;
    s.playerReacting = true;
    EXPECT_NE(brain.Decide(s, nullptr).tap, KeyCode::Alpha6) << "not while staggered";
    s.playerReacting = false;
    s.playerHealth = 40;
    s.time = 0.1;
    EXPECT_NE(brain.Decide(s, nullptr).tap, KeyCode::Alpha6) << "not right after a blow landed";
    // Stays at -1 if the move is not used within the first second, and then the lower limit below
    // fails.
    double usedAt = -1;
    // Frame 7, at about 0.117, is the first one after the blow at 0.1.
    for (int frame = 7; frame < 60 && usedAt < 0; ++frame) {
        s.time = frame * kFrame;
        if (brain.Decide(s, nullptr).tap == KeyCode::Alpha6)
            usedAt = s.time;
    }
    EXPECT_GE(usedAt, 0.1 + AutoplayBrain::kStaggerWait - 1e-9);
    EXPECT_LT(usedAt, 0.1 + AutoplayBrain::kStaggerWait + 0.05);
}

TEST(AutoplayBrainTest, CountsASpecialMoveLandedWhenTheFinisherCameraComes) {
    AutoplayBrain brain;
    Situation s = Fighting({{{0, 0, 1.5f}, 10}});
    ASSERT_TRUE(brain.Decide(s, nullptr).tap);
    s.time = 0.1;
    // The camera taking over is what counts as a hit, credited to the special move tapped just
    // before, here the finisher.
    s.isActionCameraActive = true;
    brain.Decide(s, nullptr);
    EXPECT_EQ(brain.counters().finishersLanded, 1);
    EXPECT_EQ(brain.counters().powerShotsLanded, 0);
}

TEST(AutoplayBrainTest, ThrowsTheKnifeOnlyAtRangeAlongTheCamerasLine) {
    // Enemy straight ahead at 6 units, the camera behind the player: lined up.
    AutoplayBrain brain(3);
    EXPECT_GT(Taps(brain, Fighting({{{0, 0, 6}}}), 20)[KeyCode::Alpha5], 0);
    // Each position breaks one condition: 6 units away but off the camera's line, then in line but
    // too near, then in line but too far.
    for (const Vec3 enemy : {Vec3(6, 0, 0), Vec3(0, 0, 2.5f), Vec3(0, 0, 12)}) {
        AutoplayBrain other(3);
        EXPECT_EQ(Taps(other, Fighting({{enemy}}), 20).count(KeyCode::Alpha5), 0u)
            << "enemy at " << enemy.x << ", " << enemy.z;
    }
    AutoplayBrain paced(3);
    // The same seed and situation as the first run, so together the two checks ask for one to four
    // throws in 20 seconds.
    EXPECT_LE(Taps(paced, Fighting({{{0, 0, 6}}}), 20)[KeyCode::Alpha5], 4) << "not every moment";
}

TEST(AutoplayBrainTest, PressesAButtonAfterAMomentAndOnlyOnce) {
    AutoplayBrain brain;
    Situation s;
    s.button = ButtonView{ButtonView::Purpose::StartLevel, {960, 300}};
    std::vector<double> pressedAt;
    // The button stays up for the whole second, so a brain that forgot its press would press
    // again.
    for (int frame = 0; frame < 60; ++frame) {
        s.realTime = s.time = frame * kFrame;
        if (auto intent = brain.Decide(s, nullptr); intent.press) {
            pressedAt.push_back(s.realTime);
            EXPECT_EQ(*intent.press, Vec2(960, 300));
        }
    }
    ASSERT_EQ(pressedAt.size(), 1u) << "once within a second";
    EXPECT_GE(pressedAt[0], AutoplayBrain::kButtonReaction - 1e-9);
    EXPECT_EQ(brain.counters().buttonPresses, 1);
}

TEST(AutoplayBrainTest, ReadsTheResultBeforePressingOn) {
    AutoplayBrain brain;
    Situation s;
    s.button = ButtonView{ButtonView::Purpose::NextAfterWin, {960, 200}};
    double pressedAt = -1;
    for (int frame = 0; frame < 60 * 4 && pressedAt < 0; ++frame) {
        // Only real time moves here while game time stands still, so the wait before a press has
        // to be measured in real time.
        s.realTime = frame * kFrame;
        if (brain.Decide(s, nullptr).press)
            pressedAt = s.realTime;
    }
    EXPECT_GE(pressedAt, AutoplayBrain::kResultReading - 1e-9);
}

TEST(AutoplayBrainTest, TheSameSeedPlaysTheSameWay) {
    auto play = [](std::uint64_t seed) {
        AutoplayBrain brain(seed);
        std::vector<int> keys;
        Situation s = Fighting({{{1, 0, 0}}, {{0, 0, 9}}});
        for (int frame = 0; frame < 600; ++frame) {
            s.time = frame * kFrame;
            // Packs key and frame into one number: key 5 in frame 42 gives 5042. With 600 frames
            // the frame part stays below 1000, so two different presses cannot give the same
            // number.
            if (auto intent = brain.Decide(s, nullptr); intent.tap)
                keys.push_back(static_cast<int>(*intent.tap) * 1000 + frame);
        }
        return keys;
    };
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

}  // namespace
}  // namespace ff

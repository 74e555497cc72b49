#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "combat/EnemyPhase.h"
#include "game/combat/EnemyAIFixture.h"
#include "platform/log/Log.h"

namespace ff {

void PrintTo(EnemyPhase phase, std::ostream* os) {
    *os << EnumName(phase);
}

namespace {

constexpr EnemyPhase kAllPhases[] = {EnemyPhase::Approach, EnemyPhase::Retreat, EnemyPhase::Pause,
                                     EnemyPhase::Reacting, EnemyPhase::Holding};
constexpr EnemyPhase kLoopPhases[] = {EnemyPhase::Approach, EnemyPhase::Retreat, EnemyPhase::Pause};

bool Reaches(EnemyPhase from, EnemyPhase to) {
    std::vector<bool> seen(kEnemyPhaseCount, false);
    std::vector<EnemyPhase> open{from};
    while (!open.empty()) {
        const EnemyPhase at = open.back();
        open.pop_back();
        if (at == to)
            return true;
        for (EnemyPhase next : kAllPhases)
            if (CanChangePhase(at, next) && !seen[static_cast<size_t>(next)]) {
                seen[static_cast<size_t>(next)] = true;
                open.push_back(next);
            }
    }
    return false;
}

class PhaseTable : public ::testing::TestWithParam<EnemyPhase> {};

// A phase with no way back to the approach would leave an enemy standing for the rest of the fight.
TEST_P(PhaseTable, EveryPhaseIsReachedFromTheApproachAndLeadsBackToIt) {
    EXPECT_TRUE(Reaches(EnemyPhase::Approach, GetParam()));
    EXPECT_TRUE(Reaches(GetParam(), EnemyPhase::Approach));
}

INSTANTIATE_TEST_SUITE_P(EnemyPhase, PhaseTable, ::testing::ValuesIn(kAllPhases),
                         [](const auto& tested) { return std::string(EnumName(tested.param)); });

TEST(PhaseTable, AReactionInterruptsEveryLoopPhaseAndItsHoldReturnsToIt) {
    for (EnemyPhase loop : kLoopPhases) {
        EXPECT_TRUE(CanChangePhase(loop, EnemyPhase::Reacting)) << EnumName(loop);
        EXPECT_TRUE(CanChangePhase(EnemyPhase::Holding, loop)) << EnumName(loop);
    }
}

// The enemy in the yard, fighting, with the player keeping it from attacks of its own. The steps
// are public for the tables of cases below.
class EnemyPhaseTest : public EnemyAITest {
public:
    void SetUp() override {
        EnemyAITest::SetUp();
        Begin();
        Fight();
        player->playerSate = PlayerSate::Attack;
        engine.Frame();
    }
    // A reaction plays for a frame; the next frame is the hold's first.
    void React() {
        enemy->enemyStates = EnemyStates::Reaction;
        engine.Frame();
        enemy->enemyStates = EnemyStates::Idle;
        engine.Frame();
    }
    // Retreats to where it stands, so the pause begins on the next frame.
    void PauseWhereItStands() {
        EnemyAIProbe probe(*enemy);
        probe.SetWalkBack();
        probe.targetPosition() = enemy->transform().position();
        engine.Frame();
    }
    void OrderARetreat() { EnemyAIProbe(*enemy).SetWalkBack(); }
    using EnemyAITest::Seconds;
};

// The loop goes on under a hold: the hold hands back whatever the loop has become meanwhile.
struct HoldCase {
    const char* name;
    std::function<void(EnemyPhaseTest&)> before;
    std::function<void(EnemyPhaseTest&)> during;
    EnemyPhase afterHold;
    EnemyPhase later;  // 1.5 s on: a retreat has reached its spot, a pause has run its 2 s
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class HoldOverTheLoop : public EnemyPhaseTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldOverTheLoop, TheHoldEndsInTheLoopPhaseReachedMeanwhile) {
    const HoldCase& c = GetParam();
    c.before(*this);
    React();
    ASSERT_EQ(enemy->phase(), EnemyPhase::Holding);
    c.during(*this);
    Seconds(enemy->waitTime + 0.05);
    EXPECT_EQ(enemy->phase(), c.afterHold);
    Seconds(1.5);
    EXPECT_EQ(enemy->phase(), c.later);
}

void Nothing(EnemyPhaseTest&) {}
void OrderARetreat(EnemyPhaseTest& fixture) {
    fixture.OrderARetreat();
}
void Pause(EnemyPhaseTest& fixture) {
    fixture.PauseWhereItStands();
}
void PauseAndWaitOneAndAHalfSeconds(EnemyPhaseTest& fixture) {
    fixture.PauseWhereItStands();
    fixture.Seconds(1.5);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyPhase, HoldOverTheLoop,
    ::testing::Values(
        HoldCase{"ApproachResumes", Nothing, Nothing, EnemyPhase::Approach, EnemyPhase::Approach},
        HoldCase{"RetreatOrderedDuringItFollows", Nothing, OrderARetreat, EnemyPhase::Retreat,
                 EnemyPhase::Pause},
        HoldCase{"RetreatResumes", OrderARetreat, Nothing, EnemyPhase::Retreat, EnemyPhase::Pause},
        // The pause lasts 2 s, the hold 1 s.
        HoldCase{"PauseOutlastingItGoesOn", Pause, Nothing, EnemyPhase::Pause, EnemyPhase::Approach},
        HoldCase{"PauseEndingDuringItLeavesTheApproach", PauseAndWaitOneAndAHalfSeconds, Nothing,
                 EnemyPhase::Approach, EnemyPhase::Approach}),
    [](const auto& tested) { return std::string(tested.param.name); });

std::vector<std::string> EnemyLines(BufferSink& log) {
    std::vector<std::string> lines;
    for (std::string& line : log.Take())
        if (line.rfind("Enemy: ", 0) == 0)
            lines.push_back(std::move(line));
    return lines;
}

TEST_F(EnemyPhaseTest, PhaseChangesReachTheLogOnlyWhenAskedFor) {
    BufferSink log;
    PauseWhereItStands();
    EXPECT_EQ(EnemyLines(log), std::vector<std::string>{});

    enemy->logPhases = true;
    Seconds(1.5);
    React();
    Seconds(0.6);  // the pause's end, during the hold
    OrderARetreat();
    Seconds(enemy->waitTime);
    EXPECT_EQ(EnemyLines(log),
              (std::vector<std::string>{"Enemy: Pause -> Reacting", "Enemy: Reacting -> Holding",
                                        "Enemy: Pause -> Approach (after the hold)",
                                        "Enemy: Approach -> Retreat (after the hold)",
                                        "Enemy: Holding -> Retreat"}));
}

}  // namespace
}  // namespace ff

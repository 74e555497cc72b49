// Many agents at once: fighters with bodies pressing on one spot stay apart and out of the
// player, the crowd makes room for any number of agents, and a destination asked for again.
#include <ostream>
#include <vector>

#include "NavStage.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff::test {
namespace {

constexpr float kRadius = 0.4f;

void Body(SceneObject& o) {
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = kRadius;
    capsule.height = 1.8f;
    capsule.center = Vec3(0, 0.9f, 0);
    o.AddComponent<CharacterBody>();
}

std::string Name(int i) {
    return "Enemy" + std::to_string(i);
}

// Agents in rows of 16 a metre and a half apart, going away from the wall on its south side
// (-1) or its north side (+1).
Vec3 RowPlace(int i, float side = -1) {
    return Vec3(-15.0f + 1.5f * static_cast<float>(i % 16), 0,
                side * (2.0f + 1.5f * static_cast<float>(i / 16)));
}

class NavCrowd : public NavStage {
protected:
    float DeepestOverlap(int count) {
        std::vector<Vec3> at;
        for (int i = 0; i < count; ++i) at.push_back(Position(Name(i)));
        float deepest = 0;
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j)
                deepest = std::max(deepest, 2 * kRadius - Flat(at[i], at[j]));
        return deepest;
    }
    Vec3 Position(const std::string& name) {
        return engine.scenes().active()->Find(name)->transform().position();
    }
    // A player with a body at `player` and two rings of enemies round him, 3 and 5 units out.
    void LoadRings(const Vec3& player) {
        engine.AddSystem<PhysicsWorld>();
        Load([player](Scene& s) {
            SceneObject& p = s.CreateObject("Player");
            p.transform().SetPosition(player);
            Body(p);
            for (int i = 0; i < kRingEnemies; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i) / kRingEnemies;
                const float ring = i % 2 ? 3.0f : 5.0f;
                Body(Agent(s, Name(i), player + ring * Vec3(std::cos(angle), 0, std::sin(angle))).object());
            }
        });
        Frames(1);
    }
    // Frames in which every enemy is asked for the player's position, as a chasing enemy asks.
    struct Press {
        float deepest = 0;
        float nearestToPlayer = 100;
        float meanDistance = 0;
    };
    Press PressOnThePlayer(int frames) {
        Press press;
        const Vec3 player = Position("Player");
        for (int frame = 0; frame < frames; ++frame) {
            for (int i = 0; i < kRingEnemies; ++i) EXPECT_TRUE(AgentNamed(Name(i)).SetDestination(player));
            Frames(1);
            press.deepest = std::max(press.deepest, DeepestOverlap(kRingEnemies));
            for (int i = 0; i < kRingEnemies; ++i)
                press.nearestToPlayer = std::min(press.nearestToPlayer, Flat(Position(Name(i)), player));
        }
        for (int i = 0; i < kRingEnemies; ++i)
            press.meanDistance += Flat(Position(Name(i)), player) / kRingEnemies;
        return press;
    }
    static constexpr int kRingEnemies = 40;
};

TEST_F(NavCrowd, FightersPressingOnThePlayerStayApartAndOutOfHim) {
    LoadRings(Vec3(0, 0, -10));
    const Press press = PressOnThePlayer(60 * 5);
    EXPECT_LE(press.deepest, 0.1f) << "no two enemies stand inside each other";
    EXPECT_GE(press.nearestToPlayer, 2 * kRadius - 0.03f) << "the player's body still stops them";
    EXPECT_LT(press.meanDistance, 3.5f) << "the crowd closed in from 4 units on average";
}

// The crowd held fast round the player, who then steps away: the held fighters follow him.
TEST_F(NavCrowd, AHeldCrowdFollowsThePlayerWhenHeMoves) {
    LoadRings(Vec3(0, 0, -10));
    PressOnThePlayer(60 * 3);
    engine.scenes().active()->Find("Player")->transform().SetPosition(Vec3(6, 0, -12));
    const Press press = PressOnThePlayer(60 * 4);
    EXPECT_LE(press.deepest, 0.1f);
    EXPECT_LT(press.meanDistance, 3.5f) << "the crowd closed in round his new place";
}

// The inner ring closes in until its fighters stand shoulder to shoulder (2.55 units out) and
// holds fast there; when half of it goes, the rest walk on toward the player.
TEST_F(NavCrowd, AHeldCrowdWalksOnWhenTheFightersHoldingItGo) {
    LoadRings(Vec3(0, 0, -10));
    PressOnThePlayer(60 * 3);
    for (int i = 1; i < kRingEnemies; i += 4) engine.scenes().active()->Find(Name(i))->SetActive(false);
    float nearest = 100;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        for (int i = 3; i < kRingEnemies; i += 4)
            ASSERT_TRUE(AgentNamed(Name(i)).SetDestination(Vec3(0, 0, -10)));
        Frames(1);
    }
    for (int i = 3; i < kRingEnemies; i += 4)
        nearest = std::min(nearest, Flat(Position(Name(i)), Vec3(0, 0, -10)));
    EXPECT_LT(nearest, 2.0f);
}

TEST_F(NavCrowd, AnyNumberOfAgentsFindsAPlaceAndTheFirstKeepTheirWay) {
    constexpr int kFirst = 20;
    constexpr int kMore = 140;
    Load([](Scene& s) {
        for (int i = 0; i < kFirst; ++i) Agent(s, Name(i), RowPlace(i));
    });
    Frames(1);
    for (int i = 0; i < kFirst; ++i)
        ASSERT_TRUE(AgentNamed(Name(i)).SetDestination(RowPlace(i) - Vec3(0, 0, 3)));
    Frames(10);
    Scene& scene = *engine.scenes().active();
    for (int i = kFirst; i < kFirst + kMore; ++i) Agent(scene, Name(i), RowPlace(i - kFirst, 1));
    Frames(1);
    for (int i = 0; i < kFirst + kMore; ++i) EXPECT_TRUE(AgentNamed(Name(i)).isOnNavMesh()) << Name(i);
    Frames(60 * 3);
    for (int i = 0; i < kFirst; ++i)
        EXPECT_LT(Flat(Position(Name(i)), RowPlace(i) - Vec3(0, 0, 3)), 0.3f) << Name(i);
}

// Something that ends the walk, after which the same destination is asked for again.
struct AgainCase {
    const char* name;
    void (*interrupt)(NavAgent& agent);
};

void PrintTo(const AgainCase& c, std::ostream* os) {
    *os << c.name;
}

class NavSameDestination : public NavStage, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(NavSameDestination, AskedAgainAfterTheWalkWasCutItWalksAgain) {
    const Vec3 goal(-10, 0, -10);
    Load([](Scene& s) { Agent(s, "Agent", Vec3(5, 0, -10)); });
    NavAgent& agent = AgentNamed("Agent");
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(goal));
    Frames(30);
    GetParam().interrupt(agent);
    Frames(2);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        ASSERT_TRUE(agent.SetDestination(goal)) << "frame " << frame;
        Frames(1);
    }
    EXPECT_LT(Flat(agent.object().transform().position(), goal), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(NavAgent, NavSameDestination,
                         ::testing::Values(AgainCase{"Nothing", [](NavAgent&) {}},
                                           AgainCase{"ResetPath", [](NavAgent& a) { a.ResetPath(); }},
                                           AgainCase{"Warp", [](NavAgent& a) { a.Warp(Vec3(8, 0, -12)); }},
                                           AgainCase{"MovedByHand",
                                                     [](NavAgent& a) {
                                                         a.object().transform().SetPosition(Vec3(8, 0, -6));
                                                     }},
                                           AgainCase{"Deactivated", [](NavAgent& a) {
                                                         a.object().SetActive(false);
                                                         a.object().SetActive(true);
                                                     }}));

// A chaser asked every frame for where its target is: while the target moves and after it stops.
TEST_F(NavStage, AChaserAskedEveryFrameEndsWhereItsTargetStopped) {
    Load([](Scene& s) { Agent(s, "Chaser", Vec3(5, 0, -10)); });
    NavAgent& chaser = AgentNamed("Chaser");
    Frames(1);
    Vec3 target(-10, 0, -14);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        if (frame < 120)
            target.z += 0.05f;
        ASSERT_TRUE(chaser.SetDestination(target)) << "frame " << frame;
        Frames(1);
    }
    EXPECT_LT(Flat(chaser.object().transform().position(), target), 0.2f);
}

// Scenery come into a crowd member's way after the crowd formed: its body still stops it there
// (the mesh, built before, goes straight through).
struct InTheWayCase {
    const char* name;
    void (*block)(Scene& scene);
};

void PrintTo(const InTheWayCase& c, std::ostream* os) {
    *os << c.name;
}

class NavCrowdInTheWay : public NavCrowd, public ::testing::WithParamInterface<InTheWayCase> {};

// The walker goes from z = -16 to z = -4; the wall comes to stand across x = 5 with its near face
// at z = -10.25.
TEST_P(NavCrowdInTheWay, AMemberStopsAtSceneryThatCameInTheWay) {
    engine.AddSystem<PhysicsWorld>();
    Load([](Scene& s) {
        Body(Agent(s, "Walker", Vec3(5, 0, -16)).object());
        Body(Agent(s, "Other", Vec3(-12, 0, -16)).object());
        SceneObject& crate = s.CreateObject("Crate");
        crate.transform().SetPosition(Vec3(-14, 1, -12));
        crate.AddComponent<BoxCollider>().size = Vec3(4, 2, 0.5f);
    });
    Frames(2);
    GetParam().block(*engine.scenes().active());
    float farthest = -16;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        ASSERT_TRUE(AgentNamed("Walker").SetDestination(Vec3(5, 0, -4)));
        Frames(1);
        farthest = std::max(farthest, Position("Walker").z);
    }
    EXPECT_LT(farthest, -10.25f - kRadius + 0.05f) << "stopped at the wall";
    EXPECT_GT(farthest, -10.25f - kRadius - 0.3f) << "walked up to it";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, NavCrowdInTheWay,
                         ::testing::Values(InTheWayCase{"ANewWall",
                                                        [](Scene& s) {
                                                            SceneObject& wall = s.CreateObject("New");
                                                            wall.transform().SetPosition(Vec3(5, 1, -10));
                                                            wall.AddComponent<BoxCollider>().size =
                                                                Vec3(4, 2, 0.5f);
                                                        }},
                                           InTheWayCase{"SceneryMovedIntoTheWay", [](Scene& s) {
                                                            s.Find("Crate")->transform().SetPosition(
                                                                Vec3(5, 1, -10));
                                                        }}));

// A fighter whose agent stops while the crowd is walking is no longer of the crowd: the others'
// bodies stop at his.
TEST_F(NavCrowd, AFighterThatLeftTheCrowdStopsTheMembersBodies) {
    engine.AddSystem<PhysicsWorld>();
    Load([](Scene& s) {
        Body(Agent(s, "Walker", Vec3(5, 0, -16)).object());
        Body(Agent(s, "Other", Vec3(5, 0, -10)).object());
    });
    Frames(2);
    float nearest = 100;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        if (frame == 20)
            AgentNamed("Other").SetEnabled(false);
        ASSERT_TRUE(AgentNamed("Walker").SetDestination(Vec3(5, 0, -4)));
        Frames(1);
        nearest = std::min(nearest, Flat(Position("Walker"), Position("Other")));
    }
    EXPECT_GE(nearest, 2 * kRadius - 0.03f) << "never inside him";
    EXPECT_LT(nearest, 2 * kRadius + 0.3f) << "walked up to him";
}

TEST_F(NavStage, AnAgentOffTheMeshIsPlacedOnceMovedNearIt) {
    Load([](Scene& s) { Agent(s, "Far", Vec3(100, 0, 100)); });
    NavAgent& far = AgentNamed("Far");
    Frames(5);
    EXPECT_FALSE(far.isOnNavMesh());
    far.object().transform().SetPosition(Vec3(5, 0, -5));
    Frames(1);
    EXPECT_TRUE(far.isOnNavMesh());
}

TEST_F(NavStage, AnAgentOffTheMeshIsPlacedOnceTheMeshReachesIt) {
    Load([](Scene& s) { Agent(s, "Far", Vec3(60, 0, 0)); });
    NavAgent& far = AgentNamed("Far");
    Frames(5);
    EXPECT_FALSE(far.isOnNavMesh());
    Box(*engine.scenes().active(), "Annex", Vec3(60, -0.5f, 0), Vec3(10, 1, 10));
    nav.Rebuild();
    Frames(1);
    EXPECT_TRUE(far.isOnNavMesh());
}

}  // namespace
}  // namespace ff::test

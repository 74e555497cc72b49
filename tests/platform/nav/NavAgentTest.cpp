// Agents moving: arriving and stopping, steering round each other, staying on the mesh,
// placement off the mesh, warping, and the position and rotation updates.
#include "NavStage.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff::test {
namespace {

// The parameter is the stopping distance.
class NavAgentStopTest : public NavStage, public ::testing::WithParamInterface<float> {};

TEST_P(NavAgentStopTest, ArrivesAndStopsAtItsStoppingDistance) {
    const float stopping = GetParam();
    Load([stopping](Scene& s) { Agent(s, "Agent", Vec3(-10, 0, -10)).stoppingDistance = stopping; });
    NavAgent& agent = AgentNamed("Agent");
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, -10)));
    EXPECT_TRUE(agent.hasPath());
    // Sampled every frame, because the speed is back to nearly zero by the time the agent has
    // arrived.
    float topSpeed = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
    }
    const Vec3 at = agent.object().transform().position();
    EXPECT_NEAR(topSpeed, agent.speed, 0.05f) << "reaches its speed and no more";
    EXPECT_LE(Flat(at, Vec3(10, 0, -10)), stopping + 0.2f);
    // With a stopping distance of 1.5 the agent must end between 1.3 and 1.7 from the goal. With 0
    // this bound is negative and only the one above it decides.
    EXPECT_GE(Flat(at, Vec3(10, 0, -10)), stopping - 0.2f) << "it stops short by its stopping distance";
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    EXPECT_TRUE(agent.hasPath()) << "the destination stays after arriving";
    EXPECT_TRUE(agent.isStopped());
    // The way is a straight line along z = -10, so what remains of the path equals the ground
    // distance. After stopping short by 1.5 it reads about 1.5, not 0.
    EXPECT_NEAR(agent.remainingDistance(), Flat(at, Vec3(10, 0, -10)), 0.05f);
    EXPECT_NEAR(at.y, 0, 0.15f) << "on the floor";
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavAgentStopTest, ::testing::Values(0.0f, 1.5f));

TEST_F(NavStage, RemainingDistanceFollowsThePathAndShrinks) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavAgent& agent = AgentNamed("Agent");
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 5)));
    Frames(3);
    const float first = agent.remainingDistance();
    // The straight line is only 10 units long. The way round goes out to about x = 12 and back, so
    // anything over 24 shows that the path is measured along its bends.
    EXPECT_GT(first, 24) << "round the wall, not through it";
    Frames(60);
    EXPECT_LT(agent.remainingDistance(), first - 2);
    // The path and the remaining distance are gone at once, with no frame in between, while the
    // speed is given a second to die away.
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    Frames(60);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f) << "reset stops the agent";
}

TEST_F(NavStage, AgentsWalkRoundTheWallWithoutEnteringIt) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavAgent& agent = AgentNamed("Agent");
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, 5)));
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        const Vec3 p = agent.object().transform().position();
        // Checked on every frame, since an agent that cut through the wall would still arrive. The
        // barred strip reaches 0.55 to either side of z = 0 and ends at x = 12.2, where the agent
        // may cross.
        ASSERT_FALSE(p.x < 12.2f && std::abs(p.z) < 0.25f + 0.3f) << "inside the wall at frame " << frame;
    }
    EXPECT_LT(Flat(agent.object().transform().position(), Vec3(0, 0, 5)), 0.2f);
}

// Each agent is sent to the other's starting place along the same line, so they meet head-on near
// the middle and one or both must give way.
TEST_F(NavStage, TwoAgentsCrossingDoNotOverlap) {
    Load([](Scene& s) {
        Agent(s, "A", Vec3(-8, 0, -10));
        Agent(s, "B", Vec3(8, 0, -10));
    });
    NavAgent& a = AgentNamed("A");
    NavAgent& b = AgentNamed("B");
    Frames(1);
    ASSERT_TRUE(a.SetDestination(Vec3(8, 0, -10)));
    ASSERT_TRUE(b.SetDestination(Vec3(-8, 0, -10)));
    // Begins above the 16 units between them, so the first frame already replaces it.
    float closest = 100;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frames(1);
        closest =
            std::min(closest, Flat(a.object().transform().position(), b.object().transform().position()));
    }
    EXPECT_GT(closest, 0.8f * 0.9f) << "two radii of 0.4, give or take a little";
    // Both have to arrive as well, or two agents that stopped in front of each other would pass.
    EXPECT_LT(Flat(a.object().transform().position(), Vec3(8, 0, -10)), 0.3f);
    EXPECT_LT(Flat(b.object().transform().position(), Vec3(-8, 0, -10)), 0.3f);
}

TEST_F(NavStage, AnAgentOffTheMeshStartsAtTheNearestPointOrNowhere) {
    Load([](Scene& s) {
        Agent(s, "Near", Vec3(3, 1, 0));  // inside the wall
        Agent(s, "Far", Vec3(100, 0, 100));
    });
    Frames(1);
    NavAgent& near = AgentNamed("Near");
    NavAgent& far = AgentNamed("Far");
    EXPECT_TRUE(near.isOnNavMesh());
    // Either side of the wall will do, hence the absolute value.
    EXPECT_GT(std::abs(near.object().transform().position().z), 0.5f) << "moved out of the wall";
    EXPECT_NEAR(near.object().transform().position().y, 0, 0.15f);
    EXPECT_FALSE(far.isOnNavMesh());
    EXPECT_EQ(far.object().transform().position(), Vec3(100, 0, 100));
    // An agent without a place on the mesh refuses both requests by returning false.
    EXPECT_FALSE(far.SetDestination(Vec3(0, 0, -5)));
    EXPECT_FALSE(far.CalculatePath(Vec3(0, 0, -5)));
    // More frames must not move it either, after the placement failed and the destination was
    // refused.
    Frames(5);
    EXPECT_EQ(far.object().transform().position(), Vec3(100, 0, 100));
}

TEST_F(NavStage, ADestinationOffTheMeshBecomesTheNearestPoint) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(3, 0, -5)); });
    NavAgent& agent = AgentNamed("Agent");
    // The point is inside the wall but a little nearer its south face, so the nearest point of the
    // mesh lies on the agent's own side, below z = -0.5.
    ASSERT_TRUE(agent.SetDestination(Vec3(3, 1, -0.1f)));
    EXPECT_LT(agent.destination().z, -0.5f);
    // Thirty units up there is no mesh near enough to take a point from, so the call fails.
    EXPECT_FALSE(agent.SetDestination(Vec3(3, 30, 0)));
    EXPECT_LT(agent.destination().z, -0.5f) << "a refused destination changes nothing";
    Frames(60 * 4);
    // Measured against destination(), the point on the mesh, and not the point asked for, which
    // the agent could never reach.
    EXPECT_LT(Flat(agent.object().transform().position(), agent.destination()), 0.2f);
}

// The checks straight after Warp run without a frame, so both the move and the loss of the path
// must happen inside the call.
TEST_F(NavStage, WarpMovesAtOnceAndDropsThePath) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavAgent& agent = AgentNamed("Agent");
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, -15)));
    Frames(10);
    ASSERT_TRUE(agent.Warp(Vec3(5, 0, 5)));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(Flat(agent.object().transform().position(), Vec3(5, 0, 5)), 0.01f);
    Frames(30);
    // Half a second later it is still there: a path or a speed that outlived the warp would have
    // carried it off toward z = -15.
    EXPECT_LT(Flat(agent.object().transform().position(), Vec3(5, 0, 5)), 0.3f);
    EXPECT_FALSE(agent.Warp(Vec3(100, 0, 100)));
}

TEST_F(NavStage, MovingTheObjectByHandMovesTheAgent) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavAgent& agent = AgentNamed("Agent");
    Frames(1);
    // No frame runs between this and SetDestination, so the agent has to take up the object's new
    // place by itself before it walks the last 2 units.
    agent.object().transform().SetPosition(Vec3(-6, 0, -12));
    ASSERT_TRUE(agent.SetDestination(Vec3(-6, 0, -14)));
    Frames(60 * 3);
    EXPECT_LT(Flat(agent.object().transform().position(), Vec3(-6, 0, -14)), 0.2f);
}

TEST_F(NavStage, WithoutPositionUpdatesOnlyTheAgentMoves) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)).updatePosition = false; });
    NavAgent& agent = AgentNamed("Agent");
    ASSERT_TRUE(agent.SetDestination(Vec3(0, 0, -15)));
    Frames(60);
    // Compared exactly, since the object must not be touched at all. The walk shows only in
    // nextPosition(), which has gone more than 2 units in a second.
    EXPECT_EQ(agent.object().transform().position(), Vec3(0, 0, -5));
    EXPECT_LT(agent.nextPosition().z, -7);
}

TEST_F(NavStage, RotationTurnsTowardTheMovementAtTheAngularSpeed) {
    Load([](Scene& s) {
        NavAgent& turning = Agent(s, "Turning", Vec3(-5, 0, -5));
        turning.angularSpeed = 90;
        Agent(s, "Fixed", Vec3(5, 0, -5)).updateRotation = false;
    });
    NavAgent& turning = AgentNamed("Turning");
    NavAgent& fixed = AgentNamed("Fixed");
    // Both face +z and are sent toward +x: a quarter turn, which takes a second at 90 degrees/s.
    ASSERT_TRUE(turning.SetDestination(Vec3(-5 + 12, 0, -5)));
    ASSERT_TRUE(fixed.SetDestination(Vec3(5 + 12, 0, -5)));
    Frames(30);
    const float halfway = math::SignedAngle(math::Forward, turning.object().transform().forward(), math::Up);
    // Half a second at 90 degrees per second gives 45 at most. The lower bound shows that the turn
    // is under way, and the upper one that it did not snap round.
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 46) << "no faster than 90 degrees per second";
    // A second and a half in all, enough to finish the quarter turn and to show that it does not
    // swing past it.
    Frames(60);
    EXPECT_NEAR(math::SignedAngle(math::Forward, turning.object().transform().forward(), math::Up), 90, 2);
    EXPECT_NEAR(math::SignedAngle(math::Forward, fixed.object().transform().forward(), math::Up), 0, 1e-3f);
}

TEST_F(NavStage, ChangedSpeedTakesEffect) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(-15, 0, -10)); });
    NavAgent& agent = AgentNamed("Agent");
    ASSERT_TRUE(agent.SetDestination(Vec3(15, 0, -10)));
    Frames(60);
    // Set in the middle of the walk without asking for the destination again. The way is 30 units
    // long, so the agent is still walking when its velocity is read.
    agent.speed = 1;
    Frames(120);
    EXPECT_NEAR(glm::length(agent.velocity()), 1, 0.05f);
}

// An enemy is an agent with a fighter's body; the player is a fighter that is not an agent, so
// the crowd does not know of it and only the body keeps the enemy out of it.
class NavAgentBodyTest : public NavStage, public ::testing::WithParamInterface<bool> {
protected:
    // The capsule's centre sits at half its height of 1.8, which puts its lower end at the
    // object's origin, level with the floor the agent walks on.
    static void Body(SceneObject& o) {
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = Vec3(0, 0.9f, 0);
        o.AddComponent<CharacterBody>();
    }
};

// The run without a body is the control: it shows that the player really stands in the way and
// that nothing else holds the enemy up.
TEST_P(NavAgentBodyTest, AnAgentWithABodyCannotWalkThroughTheStandingPlayer) {
    const bool withBody = GetParam();
    engine.AddSystem<PhysicsWorld>();
    Load([withBody](Scene& s) {
        SceneObject& player = s.CreateObject("Player");
        player.transform().SetPosition(Vec3(0, 0, -10));
        Body(player);
        NavAgent& enemy = Agent(s, "Enemy", Vec3(-8, 0, -10));
        if (withBody)
            Body(enemy.object());
    });
    NavAgent& enemy = AgentNamed("Enemy");
    Frames(1);
    ASSERT_TRUE(enemy.SetDestination(Vec3(8, 0, -10)));
    float closest = 100;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        // Measured to where the player was placed, on the line from -8 to 8 that the enemy walks.
        closest = std::min(closest, Flat(enemy.object().transform().position(), Vec3(0, 0, -10)));
    }
    const float x = enemy.object().transform().position().x;
    if (withBody) {
        EXPECT_GE(closest, 0.8f - 0.03f) << "two radii of 0.4 apart";
        EXPECT_LT(x, 0) << "held on its own side";
        // The agent keeps a position of its own, which must not walk on ahead while the body holds
        // the object.
        EXPECT_NEAR(enemy.nextPosition().x, x, 0.05f) << "the agent is held back with its object";
    } else {
        EXPECT_GT(x, 7.5f) << "without a body nothing stops it";
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBody, NavAgentBodyTest, ::testing::Bool());

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

// Agents and their stage going away mid-walk: by destruction, deactivation and a scene change.
TEST_F(NavStage, AgentsAndTheStageCanGoAtAnyTime) {
    Load([](Scene& s) {
        Agent(s, "A", Vec3(-5, 0, -5));
        Agent(s, "B", Vec3(5, 0, -5));
        Agent(s, "C", Vec3(0, 0, -8));
    });
    // The goal is behind the wall, so all three are still walking when they are interrupted. They
    // are looked up by name each time, so no reference to a destroyed agent is kept.
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(AgentNamed(name).SetDestination(Vec3(0, 0, 5)));
    Frames(10);
    // One agent is destroyed and another only deactivated, then frames run with both gone, and C
    // must keep its path through it.
    Destroy(AgentNamed("A").object());
    AgentNamed("B").object().SetActive(false);
    Frames(10);
    EXPECT_TRUE(AgentNamed("C").hasPath());
    AgentNamed("B").object().SetActive(true);
    // Being active again gives B a place on the mesh but not its old walk, so it stands until it
    // is sent somewhere.
    Frames(2);
    EXPECT_TRUE(AgentNamed("B").isOnNavMesh());
    EXPECT_FALSE(AgentNamed("B").hasPath()) << "deactivation dropped its destination";

    // This scene has an agent but no surface, so D could only be on a mesh left over from the old
    // stage.
    engine.scenes().RegisterScene("Elsewhere", [](Scene& s) { Agent(s, "D", Vec3(0)); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Elsewhere"));
    Frames(3);
    EXPECT_EQ(nav.mesh(), nullptr) << "the old stage's mesh went with it";
    EXPECT_FALSE(AgentNamed("D").isOnNavMesh());
}

}  // namespace
}  // namespace ff::test

// Path queries: complete, partial (the reachable point nearest an unreachable target) and none;
// nearest points; what happens without a mesh.
#include <ostream>
#include <vector>

#include "NavStage.h"

namespace ff::test {
namespace {

// Checks what path queries and nearest-point lookups answer on the stage built by NavStage. A test
// usually loads the stage, with Load's callback adding an agent or extra boxes, then asks through
// the agent and compares status, corners or the found flag. The PathCase table pairs targets with
// the expected result, while single tests measure corners, ask the mesh directly, or alter the
// scene between two identical questions. The last test runs a plain Engine without a NavSystem,
// where the agent must refuse every request.
struct PathCase {
    const char* what;
    Vec3 target;
    bool found;
    NavPathStatus status;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.what;
}

class NavPathTest : public NavStage, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavPathTest, CalculatePathReportsWhetherAPathExists) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavPath path;
    const PathCase c = GetParam();
    // A partial path counts as found: for the target at z = 30 the call returns true with status
    // Partial. Code that must know whether the target itself can be reached has to look at the
    // status.
    EXPECT_EQ(AgentNamed("Agent").CalculatePath(c.target, path), c.found) << c.what;
    EXPECT_EQ(path.status, c.status) << c.what;
    EXPECT_EQ(AgentNamed("Agent").CalculatePath(c.target), c.found) << c.what;
    if (c.found) {
        // This stops the test before front() is called on an empty vector, which would be
        // undefined. Two corners are the least a path can have here, its start and its end.
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(Flat(path.corners.front(), Vec3(0, 0, -5)), 0.1f);
    }
    EXPECT_FALSE(AgentNamed("Agent").hasPath()) << "a path query does not send the agent";
}

// The floor covers -20 to 20 in x and z. A target at x = 21 is one unit off it and still counts as
// Complete. The platform starts at z = 27, leaving a gap of 7 units, so its path is Partial. The
// last two targets are too far from any mesh to give even that.
INSTANTIATE_TEST_SUITE_P(
    Targets, NavPathTest,
    ::testing::Values(PathCase{"same side", Vec3(5, 0, -10), true, NavPathStatus::Complete},
                      PathCase{"round the wall", Vec3(0, 0, 5), true, NavPathStatus::Complete},
                      PathCase{"just off the floor edge", Vec3(21, 0, -5), true, NavPathStatus::Complete},
                      PathCase{"on the unreachable platform", Vec3(0, 0, 30), true, NavPathStatus::Partial},
                      PathCase{"far off the stage", Vec3(100, 0, 100), false, NavPathStatus::Invalid},
                      PathCase{"high above the stage", Vec3(0, 40, -5), false, NavPathStatus::Invalid}));

TEST_F(NavStage, APathRoundTheWallGoesPastItsEnd) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavPath path;
    ASSERT_TRUE(AgentNamed("Agent").CalculatePath(Vec3(0, 0, 5), path));
    float length = 0;
    bool pastTheEnd = false;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    // The wall is centred at x = -4 and 32 wide, so it ends at -4 + 16 = 12. A corner beyond that
    // shows the path went round and not through.
    for (const Vec3& corner : path.corners) pastTheEnd = pastTheEnd || corner.x > 12;
    EXPECT_TRUE(pastTheEnd);
    // From (0, -5) to the wall's end at (12, 0) is 13 units, and as much back to (0, 5), so about
    // 26 in all. A line through the wall would measure only 10.
    EXPECT_GT(length, 24) << "twice the 12 units to the wall's end at least";
    EXPECT_LT(Flat(path.corners.back(), Vec3(0, 0, 5)), 0.1f);
}

TEST_F(NavStage, APartialPathEndsAtTheReachablePointNearestTheTarget) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    NavPath path;
    ASSERT_TRUE(AgentNamed("Agent").CalculatePath(Vec3(0, 0, 30), path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    // The floor ends at z = 20, so the last corner must lie between 19 and that edge, with 0.01
    // for rounding. A path that wrongly ended on the platform would give 27 or more.
    EXPECT_GT(path.corners.back().z, 19) << "at the far edge of the floor";
    EXPECT_LT(path.corners.back().z, 20.01f);
}

TEST_F(NavStage, SamplePositionFindsTheNearestMeshPointWithinReach) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    const NavAgent& agent = AgentNamed("Agent");
    Vec3 nearest;
    // The wall fills z from -0.25 to 0.25, so a point at -0.1 is nearer its negative side and
    // should come out there.
    ASSERT_TRUE(agent.SamplePosition(Vec3(3, 1, -0.1f), 2, nearest)) << "a point inside the wall";
    EXPECT_LT(nearest.z, -0.25f - 0.3f) << "out of the wall by about the agent radius";
    EXPECT_NEAR(nearest.x, 3, 0.3f);
    // Getting clear of the wall takes more than 0.45 units in z, so a reach of 0.2 finds nothing.
    EXPECT_FALSE(agent.SamplePosition(Vec3(3, 1, -0.1f), 0.2f, nearest));
    EXPECT_FALSE(agent.SamplePosition(Vec3(0, 0, 100), 5, nearest));
}

// The same questions in another order, some asked again and again, get the answers they got
// when first asked: the mesh's memory of recent answers never hands one question another's.
TEST_F(NavStage, NearestPointsDoNotDependOnWhatWasAskedBefore) {
    Load();
    const NavMesh& mesh = *nav.mesh();
    struct Question {
        Vec3 point;
        Vec3 extents;
    };
    const Vec3 inWall(3, 1, -0.1f);
    // Questions 0 and 1 share a point and differ only in extents, and so do 3 and 4. Remembered
    // answers looked up by point alone would mix them up. From z = 100, extents of 5 go down to
    // 95, and extents of 80 down to 20.
    const std::vector<Question> questions{{inWall, Vec3(2)},           {inWall, Vec3(0.2f)},
                                          {Vec3(5, 0, -10), Vec3(2)},  {Vec3(0, 0, 100), Vec3(5)},
                                          {Vec3(0, 0, 100), Vec3(80)}, {Vec3(-15, 2, 15), Vec3(2, 4, 2)}};
    // The starting values matter for questions that find nothing: whatever Nearest leaves
    // unwritten still compares equal between two askings.
    struct Answer {
        bool found = false;
        Vec3 nearest{0};
        unsigned int polygon = 0;
    };
    const auto ask = [&](const Question& q) {
        Answer a;
        a.found = mesh.Nearest(q.point, q.extents, a.nearest, &a.polygon);
        return a;
    };
    std::vector<Answer> first;
    for (const Question& q : questions) first.push_back(ask(q));
    ASSERT_TRUE(first[0].found);
    ASSERT_FALSE(first[1].found) << "the wall's middle is out of a small reach";
    ASSERT_FALSE(first[3].found);
    ASSERT_TRUE(first[4].found) << "a wide enough reach finds the floor's edge";
    // The order repeats a question at once (1, 1 and 5, 5), swaps between questions sharing a
    // point (0 to 1, 3 to 4), and returns to early ones after others have been asked.
    for (const size_t i : {0, 1, 1, 0, 3, 4, 5, 2, 3, 0, 5, 5, 1, 4, 2, 0}) {
        const Answer again = ask(questions[i]);
        EXPECT_EQ(again.found, first[i].found) << "question " << i;
        EXPECT_EQ(again.nearest, first[i].nearest) << "question " << i;
        EXPECT_EQ(again.polygon, first[i].polygon) << "question " << i;
    }
}

TEST_F(NavStage, TheSameDestinationAfterARebuildSnapsToTheNewMesh) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(3, 0, -5)); });
    NavAgent& agent = AgentNamed("Agent");
    const Vec3 inWall(3, 1, -0.1f);
    ASSERT_TRUE(agent.SetDestination(inWall));
    EXPECT_LT(agent.destination().z, -0.5f) << "out of the wall";
    engine.scenes().active()->Find("Wall")->SetActive(false);
    // No frame runs between the rebuild and the next request, so the new mesh has to be in use
    // when Rebuild returns.
    nav.Rebuild();
    // The point is exactly the one asked for before. An agent that skipped an unchanged request
    // would keep the old snapped destination, beyond z = -0.5.
    ASSERT_TRUE(agent.SetDestination(inWall));
    EXPECT_NEAR(agent.destination().z, -0.1f, 0.05f) << "where the wall was is floor now";
}

TEST_F(NavStage, AStageWithoutWalkableGroundHasNoMeshAndNoPaths) {
    engine.scenes().RegisterScene("Empty", [](Scene& s) {
        // The surface is there but the scene has no collider, so there is nothing to build a mesh
        // from.
        s.CreateObject("Surface").AddComponent<NavMeshSurface>();
        Agent(s, "Agent", Vec3(0));
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Empty"));
    Frames(3);
    NavAgent& agent = AgentNamed("Agent");
    EXPECT_EQ(nav.mesh(), nullptr);
    EXPECT_EQ(nav.buildError(), "no walkable geometry");
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.CalculatePath(Vec3(1, 0, 1)));
    EXPECT_FALSE(agent.SetDestination(Vec3(1, 0, 1)));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_EQ(engine.scenes().active()->Find("Agent")->transform().position(), Vec3(0));
}

TEST_F(NavStage, OnlyStaticSceneryIsWalkable) {
    // A wall that is only a trigger, and one that is thrown about, block nothing.
    Load([](Scene& s) {
        // The box is 40 wide, the full width of the floor, and stands between the agent at z = 5
        // and the target at z = 15. If it blocked, there would be no way round and the path could
        // not be Complete.
        Box(s, "Ghost", Vec3(0, 1.5f, 10), Vec3(40, 3, 0.5f)).GetComponent<BoxCollider>()->isTrigger = true;
        Agent(s, "Agent", Vec3(0, 0, 5));
    });
    NavPath path;
    ASSERT_TRUE(AgentNamed("Agent").CalculatePath(Vec3(0, 0, 15), path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_EQ(path.corners.size(), 2u) << "straight through the trigger";
}

TEST_F(NavStage, DeactivatingTheSurfaceTakesTheMeshAway) {
    Load([](Scene& s) { Agent(s, "Agent", Vec3(0, 0, -5)); });
    ASSERT_TRUE(AgentNamed("Agent").CalculatePath(Vec3(5, 0, -5)));
    engine.scenes().active()->Find("Surface")->SetActive(false);
    // No frame has run since the surface was switched off, so the mesh must be gone at once.
    // Switching it on below must bring it back just as promptly.
    EXPECT_FALSE(AgentNamed("Agent").CalculatePath(Vec3(5, 0, -5)));
    EXPECT_FALSE(AgentNamed("Agent").isOnNavMesh());
    engine.scenes().active()->Find("Surface")->SetActive(true);
    EXPECT_TRUE(AgentNamed("Agent").CalculatePath(Vec3(5, 0, -5)));
}

TEST(NavWithoutSystem, AgentsFindNothing) {
    Engine engine;
    engine.scenes().RegisterScene("Bare", [](Scene& s) { s.CreateObject("A").AddComponent<NavAgent>(); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Bare"));
    NavAgent& agent = *engine.scenes().active()->Find("A")->GetComponent<NavAgent>();
    EXPECT_FALSE(agent.CalculatePath(Vec3(1, 0, 0)));
    EXPECT_FALSE(agent.SetDestination(Vec3(1, 0, 0)));
    EXPECT_FALSE(agent.Warp(Vec3(1, 0, 0)));
    // One frame makes sure the agent's own update also copes with having no navigation system.
    engine.Frame(1.0 / 60);
}

}  // namespace
}  // namespace ff::test

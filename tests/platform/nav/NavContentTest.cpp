// Navigation placed from a scene file: a surface over colliders and an agent with its fields;
// bad values stop the load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff::test {
namespace {

// Each case writes a scene file into a folder of its own and loads it through a real engine, so
// the fields are read the way a scene's content is.
class NavContentTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() {
        // The process in the name: the release and sanitizer suites, and other checkouts, may run
        // the same case at the same moment.
        return std::filesystem::temp_directory_path() /
               ("fistfall-nav-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void SetUp() override {
        // Clears what an interrupted run may have left. The name of a parameterised case contains
        // a slash, as in StopsTheLoad/0, so the folder can be nested and its parents have to be
        // made too.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder() / "scenes");
        Engine::Options options;
        options.contentRoot = Folder();
        engine = std::make_unique<Engine>(options);
        engine->AddSystem<NavSystem>();
    }
    void TearDown() override {
        // The engine goes first, so that its content root still exists for as long as it lives.
        engine.reset();
        std::filesystem::remove_all(Folder());
    }
    // The text is pasted in right after the agent's type, so it must be empty or start with a
    // comma.
    Status LoadWithAgent(const std::string& agentFields) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the load reads it.
        std::ofstream(Folder() / "scenes" / "Street.scene.json") << R"({"objects":[
            {"name":"Nav","components":[{"type":"NavMeshSurface","cellSize":0.25,"agentRadius":0.5}]},
            {"name":"Floor","transform":{"position":[0,-0.5,0]},"components":[{"type":"BoxCollider","size":[20,1,20]}]},
            {"name":"Enemy","transform":{"position":[-5,0,0]},"components":[{"type":"NavAgent")"
                                                                 << agentFields << "}]}]}";
        return engine->scenes().LoadSceneNow("Street");
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(NavContentTest, ASurfaceAndAnAgentLoadAndWalk) {
    const Status loaded =
        LoadWithAgent(R"(,"speed":2,"acceleration":20,"stoppingDistance":0.5,"updateRotation":false)");
    // Must stop the test on failure, as the lookups below dereference what they find without a
    // check.
    ASSERT_TRUE(loaded) << loaded.error();
    NavMeshSurface& surface = *engine->scenes().active()->Find("Nav")->GetComponent<NavMeshSurface>();
    EXPECT_EQ(surface.cellSize, 0.25f);
    EXPECT_EQ(surface.agentRadius, 0.5f);
    NavAgent& agent = *engine->scenes().active()->Find("Enemy")->GetComponent<NavAgent>();
    EXPECT_EQ(agent.speed, 2);
    EXPECT_FALSE(agent.updateRotation);
    ASSERT_TRUE(agent.SetDestination(Vec3(5, 0, 0)));
    // Eight seconds at speed 2 allow 16 units, and the way is 9.5: from x = -5 to the goal at 5,
    // less the stopping distance of 0.5.
    for (int i = 0; i < 60 * 8; ++i) engine->Frame(1.0 / 60);
    EXPECT_NEAR(agent.object().transform().position().x, 4.5f, 0.15f);
}

class NavBadFieldTest : public NavContentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NavBadFieldTest, StopsTheLoad) {
    const Status loaded = LoadWithAgent(GetParam());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("Street.scene.json"), std::string::npos) << loaded.error();
    // The error has to lead to the field's owner: the enemy is the third object, index 2, and the
    // agent is its first component.
    EXPECT_NE(loaded.error().find("/objects/2/components/0"), std::string::npos) << loaded.error();
}

// Each case has one value out of range, and a radius of 0 is refused just like a negative height.
INSTANTIATE_TEST_SUITE_P(Fields, NavBadFieldTest,
                         ::testing::Values(R"(,"radius":0)", R"(,"height":-1)", R"(,"speed":-2)",
                                           R"(,"stoppingDistance":-0.1)"));

}  // namespace
}  // namespace ff::test

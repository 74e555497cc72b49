// Colliders and bodies placed from scene files: their fields load, and sizes that are zero or
// negative stop the load with the file and location named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff::test {
namespace {

// Writes a small scene file into a temporary folder, loads it through an engine whose content root
// is that folder, and checks either the loaded components or the error text. MakeEngine has to
// come before LoadWith, which uses the engine without checking for it. SetUp and TearDown empty
// the folder around each test, so no scene file carries over. BadSizeTest reuses all this for a
// table of values that must be refused.
class ColliderContentTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() {
        // The process in the name: the release and sanitizer suites, and other checkouts, may run
        // the same case at the same moment.
        return std::filesystem::temp_directory_path() /
               ("fistfall-physics-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void SetUp() override {
        std::filesystem::remove_all(Folder());
        // A parameterized test's name contains a slash, as in "Name/0", which adds a folder level.
        // create_directories makes the missing parents as well.
        std::filesystem::create_directories(Folder() / "scenes");
    }
    void TearDown() override { std::filesystem::remove_all(Folder()); }
    // A scene with one object carrying `component`, loaded.
    Status LoadWith(const std::string& component) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the load reads the file. `component` goes into the JSON array as it stands, so a
        // caller can pass several components separated by commas.
        std::ofstream(Folder() / "scenes" / "Stage.scene.json")
            << R"({"objects":[{"name":"Thing","transform":{"position":[0,0,5]},"components":[)" << component
            << "]}]}";
        return engine->scenes().LoadSceneNow("Stage");
    }
    void MakeEngine() {
        Engine::Options options;
        options.contentRoot = Folder();
        engine = std::make_unique<Engine>(options);
        // The physics world is added before any scene loads, so it is there when the colliders
        // arrive.
        engine->AddSystem<PhysicsWorld>();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(ColliderContentTest, FieldsLoad) {
    MakeEngine();
    const Status loaded = LoadWith(
        R"({"type":"BoxCollider","size":[2,3,4],"center":[0,1,0],"isTrigger":false,"layer":5},)"
        R"({"type":"Rigidbody","mass":3,"useGravity":false,"isKinematic":true,"continuousCollision":true})");
    ASSERT_TRUE(loaded) << loaded.error();
    SceneObject& thing = *engine->scenes().active()->Find("Thing");
    const auto& box = *thing.GetComponent<BoxCollider>();
    EXPECT_EQ(box.size, Vec3(2, 3, 4));
    EXPECT_EQ(box.center, Vec3(0, 1, 0));
    EXPECT_EQ(box.layer, 5);
    const auto& body = *thing.GetComponent<Rigidbody>();
    EXPECT_EQ(body.mass, 3);
    EXPECT_FALSE(body.useGravity);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_TRUE(body.continuousCollision);
    RaycastHit hit;
    // The mask 1 << 5 picks out layer 5, so the hit also shows that the layer was loaded. The
    // object is at z = 5 and the box 4 deep, so its near face is at 5 - 2 = 3. The ray runs at y =
    // 1, the height given by the box's center.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 10, hit, 1 << 5));
    EXPECT_NEAR(hit.distance, 3, 1e-3f) << "a 4-deep box centred at z 5";
}

// `component` is the JSON put into the scene, and `field` is the name the error message has to
// mention.
struct BadCase {
    const char* component;
    const char* field;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.component << "." << c.field;
}

class BadSizeTest : public ColliderContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSizeTest, StopsTheLoadNamingTheFileAndField) {
    MakeEngine();
    const Status loaded = LoadWith(GetParam().component);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("Stage.scene.json"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(GetParam().field), std::string::npos) << loaded.error();
    // The engine is new and this was its first load, so an active scene could only be the one that
    // failed.
    EXPECT_EQ(engine->scenes().active(), nullptr) << "nothing half-loaded goes live";
}

// Each row has a single bad value, so the error can only be about that field. One bad axis is
// enough to refuse a box. Layer 32 is the first one past the bits 0 to 31 of a 32-bit mask. The
// mass row brings a valid collider along, leaving the mass as the only thing wrong.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BadSizeTest,
    ::testing::Values(BadCase{R"({"type":"BoxCollider","size":[0,1,1]})", "size"},
                      BadCase{R"({"type":"BoxCollider","size":[1,-2,1]})", "size"},
                      BadCase{R"({"type":"SphereCollider","radius":0})", "radius"},
                      BadCase{R"({"type":"SphereCollider","radius":-0.5})", "radius"},
                      BadCase{R"({"type":"CapsuleCollider","radius":0.3,"height":0})", "height"},
                      BadCase{R"({"type":"CapsuleCollider","radius":-1,"height":2})", "radius"},
                      BadCase{R"({"type":"BoxCollider","layer":32})", "layer"},
                      BadCase{R"({"type":"SphereCollider"},{"type":"Rigidbody","mass":0})", "mass"}));

// Code can still set a bad size; the shape then shrinks to a speck rather than failing.
TEST_F(ColliderContentTest, ZeroSizeFromCodeMakesATinyShape) {
    MakeEngine();
    ASSERT_TRUE(LoadWith(R"({"type":"BoxCollider"})"));
    SceneObject& thing = *engine->scenes().active()->Find("Thing");
    // The file held a valid box, so these values get past the checks made on loading. The frame
    // that follows hands the changed size to the simulation.
    thing.GetComponent<BoxCollider>()->size = Vec3(0, -1, 0);
    engine->Frame(1.0 / 60);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 10, hit));
    // The speck sits at the object's position, z = 5, so the ray from the origin meets it after
    // almost exactly 5 units.
    EXPECT_NEAR(hit.distance, 5, 0.01f);
    // A height of -1 taken as 1 would reach half a unit up and be hit here. Missing at 0.1 shows
    // that the negative size became tiny as well.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0.1f, 0), Vec3(0, 0, 1), 10, hit));
}

}  // namespace
}  // namespace ff::test

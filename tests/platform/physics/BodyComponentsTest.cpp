// What moves a collider follows its object's components as they come and go while the game
// runs: a rigid body added, disabled, enabled again or destroyed, the driving collider removed,
// a character body added to scenery.
#include <ostream>

#include "PhysicsScene.h"

namespace ff::test {
namespace {

// A crate 10 units up with a box collider; `before` sets it up, `change` is done to it once it
// has run a while, and then it must fall (it is simulated) or hang where it is.
struct ComponentCase {
    const char* name;
    void (*before)(SceneObject& crate);
    void (*change)(SceneObject& crate);
    bool fallsAfter;
};

void PrintTo(const ComponentCase& c, std::ostream* os) {
    *os << c.name;
}

void Nothing(SceneObject&) {}

void AddRigidbody(SceneObject& crate) {
    crate.AddComponent<Rigidbody>();
}

// A second box before the first one, so the rigid body drives the second box only once the
// first is gone.
void TwoBoxesAndARigidbody(SceneObject& crate) {
    crate.AddComponent<BoxCollider>().size = Vec3(0.5f);
    crate.AddComponent<Rigidbody>().isKinematic = false;
}

class BodyComponents : public PhysicsScene, public ::testing::WithParamInterface<ComponentCase> {};

TEST_P(BodyComponents, TheSimulationFollowsTheChange) {
    const ComponentCase& c = GetParam();
    Load([&c](Scene& s) { c.before(Box(s, "Crate", Vec3(0, 10, 0), Vec3(1))); });
    SceneObject& crate = Find("Crate");
    Frames(5);
    c.change(crate);
    Frames(2);
    const float y = crate.transform().position().y;
    Frames(20);
    if (c.fallsAfter)
        EXPECT_LT(crate.transform().position().y, y - 0.1f) << "simulated, so it falls";
    else
        EXPECT_FLOAT_EQ(crate.transform().position().y, y) << "not simulated, so it hangs";
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, BodyComponents,
    ::testing::Values(
        ComponentCase{"RigidbodyAdded", Nothing, AddRigidbody, true},
        ComponentCase{"RigidbodyDisabled", AddRigidbody,
                      [](SceneObject& o) { o.GetComponent<Rigidbody>()->SetEnabled(false); }, false},
        ComponentCase{"RigidbodyEnabledAgain",
                      [](SceneObject& o) { o.AddComponent<Rigidbody>().SetEnabled(false); },
                      [](SceneObject& o) { o.GetComponent<Rigidbody>()->SetEnabled(true); }, true},
        ComponentCase{"RigidbodyDestroyed", AddRigidbody,
                      [](SceneObject& o) { Destroy(*o.GetComponent<Rigidbody>()); }, false},
        ComponentCase{"DrivingColliderDestroyed", TwoBoxesAndARigidbody,
                      [](SceneObject& o) { Destroy(*o.GetComponent<Collider>()); }, true},
        ComponentCase{"SecondColliderOnlyRides", TwoBoxesAndARigidbody,
                      [](SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }, false}));

// A character body makes scenery a mover, which a trigger notices.
TEST_F(PhysicsScene, ACharacterBodyAddedToScenerySetsOffATrigger) {
    Load([](Scene& s) {
        Box(s, "Crate", Vec3(0, 0.5f, 0), Vec3(1));
        Box(s, "Zone", Vec3(3, 0.5f, 0), Vec3(2), true).AddComponent<EventLog>();
    });
    SceneObject& crate = Find("Crate");
    const EventLog& zone = *Find("Zone").GetComponent<EventLog>();
    crate.transform().SetPosition(Vec3(3, 0.5f, 0));
    Frames(3);
    EXPECT_EQ(zone.Count(true), 0) << "scenery inside a trigger sets nothing off";
    crate.transform().SetPosition(Vec3(0, 0.5f, 0));
    crate.AddComponent<CharacterBody>();
    Frames(3);
    crate.GetComponent<CharacterBody>()->Move(Vec3(3, 0, 0));
    Frames(3);
    EXPECT_EQ(zone.Count(true), 1);
}

}  // namespace
}  // namespace ff::test

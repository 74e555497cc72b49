// Dynamic bodies: gravity, velocity, forces, contact events with the other object's tag, and
// continuous collision for small fast bodies.
#include <ostream>

#include "PhysicsScene.h"

namespace ff::test {
namespace {

// Each test builds a scene in Load, lets Frames run the simulation, and then reads positions,
// velocities or the entries an EventLog component collected. The expected numbers take one frame
// as one physics step of 1/60 s, so Frames(60) is one second. Velocities, forces and ignored pairs
// are set after Load on objects fetched with Find, and take effect in the frames that follow. The
// parameterised fixtures reuse this pattern for force modes and for the targets of a fast knife.
constexpr float kStep = 1.0f / 60.0f;

class RigidbodyTest : public PhysicsScene {
protected:
    // With a radius of 0.25 the ball's centre ends 0.25 above whatever it rests on, which the
    // floor test relies on. The name and the tag are both "Ball", and the EventLog lets a test
    // read the ball's side of a contact.
    static SceneObject& Ball(Scene& s, const Vec3& at, bool gravity = true) {
        SceneObject& ball = s.CreateObject("Ball");
        ball.SetTag("Ball");
        ball.transform().SetPosition(at);
        ball.AddComponent<SphereCollider>().radius = 0.25f;
        ball.AddComponent<Rigidbody>().useGravity = gravity;
        ball.AddComponent<EventLog>();
        return ball;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndKeepsItsVelocityWithout) {
    Load([](Scene& s) {
        Ball(s, Vec3(0, 100, 0));
        SceneObject& drifter = s.CreateObject("Drifter");
        // Ten units to the side keeps the drifter clear of the falling ball.
        drifter.transform().SetPosition(Vec3(10, 100, 0));
        drifter.AddComponent<SphereCollider>();
        drifter.AddComponent<Rigidbody>().useGravity = false;
    });
    Find("Drifter").GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 3));
    Frames(60);
    const float fallen = 100 - Find("Ball").transform().position().y;
    // The formula gives 4.905. Summing 60 steps that update velocity before position gives about
    // 4.99, so the tolerance leaves room for the integrator.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.25f) << "about half g t squared after one second";
    EXPECT_NEAR(Find("Ball").GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.1f);
    EXPECT_NEAR(Find("Drifter").transform().position().z, 3, 0.05f);
    EXPECT_NEAR(Find("Drifter").transform().position().y, 100, 1e-4f);
}

// A knife's flight: every physics step it adds an acceleration of minus half gravity.
TEST_F(RigidbodyTest, AddedAccelerationActsForOneStep) {
    class HalfGravity : public Component {
    public:
        void PhysicsStep() override {
            // Acceleration mode leaves mass out, so this cancels half of gravity whatever the ball
            // weighs.
            GetComponent<Rigidbody>()->AddForce(-Physics::gravity() * 0.5f, ForceMode::Acceleration);
        }
    };
    Load([](Scene& s) { Ball(s, Vec3(0, 100, 0)).AddComponent<HalfGravity>(); });
    Frames(60);
    // Over one second gravity adds -9.81 and the 60 pushes add +4.905, leaving -4.905. If a push
    // lasted longer than its own step, the pushes would pile up and the ball would fall slower or
    // rise.
    EXPECT_NEAR(Find("Ball").GetComponent<Rigidbody>()->velocity().y, -9.81f / 2, 0.1f);
}

struct ForceCase {
    ForceMode mode;
    Vec3 expectedVelocity;  // after one AddForce of (2, 0, 0) on a 2 kg body and one step
};

void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << EnumName(c.mode);
}

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsItsModeSays) {
    // A mass other than 1 is what separates the modes: at 1 kg Force would match Acceleration, and
    // Impulse would match VelocityChange. Gravity is off so that no other force acts on the body.
    Load([](Scene& s) { Ball(s, Vec3(0, 50, 0), /*gravity=*/false).GetComponent<Rigidbody>()->mass = 2; });
    Frames(1);
    Find("Ball").GetComponent<Rigidbody>()->AddForce(Vec3(2, 0, 0), GetParam().mode);
    Frames(1);
    const Vec3 v = Find("Ball").GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, GetParam().expectedVelocity.x, 1e-4f);
    // A second frame without a new AddForce shows that the force was used up by the first.
    Frames(1);
    EXPECT_NEAR(Find("Ball").GetComponent<Rigidbody>()->velocity().x, v.x, 1e-5f)
        << "nothing more is added later";
}

// For (2, 0, 0) on 2 kg: Force gives 2 / 2 / 60 = 0.0167, Acceleration 2 / 60 = 0.033, Impulse 2 /
// 2 = 1 and VelocityChange 2. The first two scale with the step length, the last two do not.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, Vec3(1 * kStep, 0, 0)},
                                           ForceCase{ForceMode::Acceleration, Vec3(2 * kStep, 0, 0)},
                                           ForceCase{ForceMode::Impulse, Vec3(1, 0, 0)},
                                           ForceCase{ForceMode::VelocityChange, Vec3(2, 0, 0)}));

TEST_F(RigidbodyTest, ContactNamesTheOtherObjectAndItsTagOnceOnBothSides) {
    Load([](Scene& s) {
        // The slab is 1 thick and centred at -0.5, so its top is at y = 0 and the ball's underside
        // starts 1.75 above it.
        SceneObject& floor = Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
        floor.SetTag("Ground");
        floor.AddComponent<EventLog>();
        Ball(s, Vec3(0, 2, 0));
    });
    // The fall takes about 0.6 s, or 36 frames; the remaining frames at rest must not log further
    // contacts.
    Frames(120);
    const EventLog& ball = *Find("Ball").GetComponent<EventLog>();
    const EventLog& floor = *Find("Floor").GetComponent<EventLog>();
    // Count(false) counts contacts and Count(true) trigger enters. The ASSERT ends the test before
    // entries[0] could index an empty list.
    ASSERT_EQ(ball.Count(false), 1) << "resting on the floor is one contact";
    EXPECT_EQ(ball.entries[0].otherTag, "Ground");
    EXPECT_EQ(ball.entries[0].contact.otherObject, &Find("Floor"));
    EXPECT_EQ(ball.entries[0].contact.other, Find("Floor").GetComponent<Collider>());
    EXPECT_NEAR(ball.entries[0].contact.normal.y, 1, 0.01f) << "the floor's normal faces the ball";
    EXPECT_NEAR(ball.entries[0].contact.point.y, 0, 0.05f);
    // A drop of 1.75 ends at sqrt(2 * 9.81 * 1.75), about 5.9. The sign is negative because the
    // ball's log gives the ball's motion relative to the floor.
    EXPECT_LT(ball.entries[0].contact.relativeVelocity.y, -5) << "it was falling at about 6 units per second";
    ASSERT_EQ(floor.Count(false), 1);
    EXPECT_EQ(floor.entries[0].otherTag, "Ball");
    // Each side's normal points from the other object towards itself, so the floor sees the ball's
    // normal reversed.
    EXPECT_NEAR(floor.entries[0].contact.normal.y, -1, 0.01f);
    EXPECT_NEAR(Find("Ball").transform().position().y, 0.25f, 0.03f) << "the ball rests on the floor";
    EXPECT_EQ(ball.Count(true), 0);
}

TEST_F(RigidbodyTest, StaticAndKinematicCollidersDoNotContactEachOther) {
    Load([](Scene& s) {
        Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10)).AddComponent<EventLog>();
        // The fighter is placed 0.1 below the floor's top face at y = 0.
        Fighter(s, "Fighter", Vec3(0, -0.1f, 0)).AddComponent<EventLog>();
    });
    Frames(5);
    EXPECT_TRUE(Find("Floor").GetComponent<EventLog>()->entries.empty());
    EXPECT_TRUE(Find("Fighter").GetComponent<EventLog>()->entries.empty());
}

// A thrown knife: a small box at 100 units per second with continuous collision.
class FastBodyTest : public RigidbodyTest, public ::testing::WithParamInterface<const char*> {
protected:
    static SceneObject& Knife(Scene& s) {
        SceneObject& knife = s.CreateObject("Knife");
        knife.transform().SetPosition(Vec3(0, 1, 0));
        knife.AddComponent<BoxCollider>().size = Vec3(0.05f, 0.05f, 0.3f);
        auto& body = knife.AddComponent<Rigidbody>();
        body.mass = 0.1f;
        body.useGravity = false;
        // Without a sweep the knife could skip the wall: after four steps its centre is at 6.67
        // and after five at 8.33, where its 0.3 length spans 8.18 to 8.48, already past a wall
        // ending at 8.15.
        body.continuousCollision = true;
        knife.AddComponent<EventLog>();
        return knife;
    }
};

TEST_P(FastBodyTest, DoesNotPassThroughAThinWallOrAFighter) {
    // Held as std::string so that the comparisons with "Wall" below compare text and not pointers.
    const std::string target = GetParam();
    // The target's near side is 7.85 units ahead; at 100 u/s the knife moves 1.67 per step.
    Load([&target](Scene& s) {
        // Both targets are named "Wall", so one name check serves both and the tag tells them
        // apart. Their near sides match: 8 - 0.15 and 8.25 - 0.4 are both 7.85.
        if (target == "Wall")
            Box(s, "Wall", Vec3(0, 1, 8), Vec3(4, 4, 0.3f)).SetTag("Untagged");
        else
            Fighter(s, "Wall", Vec3(0, 0, 8.25f), 0.4f).SetTag("Enemy");
        Knife(s);
    });
    Find("Knife").GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 100));
    // Half a second at this speed would cover 50 units, so a z below 8 means the knife was
    // stopped.
    Frames(30);
    const float z = Find("Knife").transform().position().z;
    EXPECT_LT(z, 8) << "the knife ended behind the " << target;
    const EventLog& log = *Find("Knife").GetComponent<EventLog>();
    // At least one, since the knife may touch the target again after the impact; the checks below
    // read the first entry.
    ASSERT_GE(log.Count(false), 1);
    EXPECT_EQ(log.entries[0].otherName, "Wall");
    EXPECT_EQ(log.entries[0].otherTag, target == "Wall" ? "Untagged" : "Enemy");
    EXPECT_GT(log.entries[0].contact.relativeVelocity.z, 50);
}

INSTANTIATE_TEST_SUITE_P(Targets, FastBodyTest, ::testing::Values("Wall", "Fighter"));

TEST_F(RigidbodyTest, TeleportingADynamicBodyMovesIt) {
    Load([](Scene& s) { Ball(s, Vec3(0, 10, 0), false); });
    Frames(2);
    // The new position has to reach the simulated body as well: if the step wrote its old position
    // back, the ball would return to (0, 10, 0). With gravity off it should then stay where it was
    // put.
    Find("Ball").transform().SetPosition(Vec3(5, 20, 0));
    Frames(2);
    EXPECT_NEAR(glm::distance(Find("Ball").transform().position(), Vec3(5, 20, 0)), 0, 1e-4f);
}

TEST_F(RigidbodyTest, SwitchingToKinematicHoldsTheBodyAndBackLetsItFall) {
    Load([](Scene& s) { Ball(s, Vec3(0, 10, 0)); });
    Frames(10);
    Rigidbody& body = *Find("Ball").GetComponent<Rigidbody>();
    body.isKinematic = true;
    // Read after the switch and before the next frame, so any movement while kinematic shows up.
    const float y = Find("Ball").transform().position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(Find("Ball").transform().position().y, y);
    body.isKinematic = false;
    Frames(10);
    EXPECT_LT(Find("Ball").transform().position().y, y);
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

// A knife thrown from inside its thrower's body: the pair is ignored, so the knife flies on and
// its first contact is the wall.
TEST_F(PhysicsScene, IgnoredPairsPassThroughEachOther) {
    Load([](Scene& s) {
        Box(s, "Wall", Vec3(0, 1, 6), Vec3(4, 4, 0.3f));
        Fighter(s, "Thrower", Vec3(0, 0, 0));
        SceneObject& knife = s.CreateObject("Knife");
        knife.transform().SetPosition(Vec3(0, 1, 0.2f));
        knife.AddComponent<BoxCollider>().size = Vec3(0.05f, 0.05f, 0.3f);
        auto& body = knife.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.continuousCollision = true;
        knife.AddComponent<EventLog>();
    });
    SceneObject& knife = Find("Knife");
    // Set before the frames below, because the knife starts inside the thrower and an overlap
    // noticed first would become entries[0].
    Physics::IgnoreCollision(*knife.GetComponent<Collider>(), *Find("Thrower").GetComponent<Collider>());
    knife.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 100));
    Frames(20);
    const EventLog& log = *knife.GetComponent<EventLog>();
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries[0].otherName, "Wall");
    EXPECT_LT(knife.transform().position().z, 6);

    // Asked again with false, the pair meets again.
    Physics::IgnoreCollision(*knife.GetComponent<Collider>(), *Find("Thrower").GetComponent<Collider>(),
                             false);
    // Puts the knife back inside the thrower. The log reference still points at the live
    // component, so entries.back() is the newest contact.
    knife.transform().SetPosition(Vec3(0, 1, 0.1f));
    Frames(2);
    EXPECT_EQ(log.entries.back().otherName, "Thrower");
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

// A body with two colliders falls as one: the rigid body drives the first, the second rides along.
TEST_F(PhysicsScene, ASecondColliderRidesWithTheBody) {
    Load([](Scene& s) {
        Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
        SceneObject& crate = s.CreateObject("Crate");
        crate.transform().SetPosition(Vec3(0, 3, 0));
        crate.AddComponent<BoxCollider>().size = Vec3(1);
        auto& handle = crate.AddComponent<SphereCollider>();
        handle.radius = 0.2f;
        // The handle's top is 0.7 + 0.2 = 0.9 above the crate's position. With the crate resting
        // at 0.5, the ray from above should meet it at 1.4.
        handle.center = Vec3(0, 0.7f, 0);
        // A crate that tipped over would carry the handle off its top and spoil the 1.4 expected
        // below.
        crate.AddComponent<Rigidbody>().freezeRotation = true;
    });
    Frames(120);
    EXPECT_NEAR(Find("Crate").transform().position().y, 0.5f, 0.05f) << "the box rests on the floor";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, hit));
    // Both colliders belong to the crate, so the check compares the collider and not the object.
    EXPECT_EQ(hit.collider.Get(), Find("Crate").GetComponent<SphereCollider>());
    EXPECT_NEAR(hit.point.y, 1.4f, 0.06f) << "the handle sits on top of the fallen box";
}

}  // namespace
}  // namespace ff::test

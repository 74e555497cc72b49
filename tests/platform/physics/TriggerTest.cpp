// Trigger volumes: one enter per overlap start, none while inside, another after leaving; only
// moving colliders set them off; both sides hear of it.
#include <ostream>

#include "PhysicsScene.h"

namespace ff::test {
namespace {

// The parameterised tests run once for each kind of mover: SetUp builds a trigger zone and a
// visitor whose moving component depends on the parameter, the tests move the visitor and run
// frames, and the EventLogs on both objects show what was reported. Count(true) counts trigger
// enters and Count(false) contacts. The PhysicsScene tests at the end check the world's body count
// instead, after a handler destroys its visitors and after a scene change.
enum class Mover { Character, KinematicBody, DynamicBody };

void PrintTo(Mover mover, std::ostream* os) {
    switch (mover) {
        case Mover::Character:
            *os << "character";
            break;
        case Mover::KinematicBody:
            *os << "kinematic body";
            break;
        case Mover::DynamicBody:
            *os << "dynamic body";
            break;
    }
}

class TriggerTest : public PhysicsScene, public ::testing::WithParamInterface<Mover> {
protected:
    void SetUp() override {
        Load([](Scene& s) {
            // The zone spans x from -1 to 1, so a visitor of radius 0.3 at x = -5 starts well
            // outside.
            SceneObject& zone = Box(s, "Zone", Vec3(0, 1, 0), Vec3(2, 2, 2), /*trigger=*/true);
            zone.AddComponent<EventLog>();
            SceneObject& visitor = s.CreateObject("Visitor");
            visitor.SetTag("Player");
            visitor.transform().SetPosition(Vec3(-5, 1, 0));
            visitor.AddComponent<SphereCollider>().radius = 0.3f;
            visitor.AddComponent<EventLog>();
            // GetParam is static, which is why a lambda that captures nothing can call it.
            switch (GetParam()) {
                case Mover::Character:
                    visitor.AddComponent<CharacterBody>();
                    break;
                case Mover::KinematicBody:
                    visitor.AddComponent<Rigidbody>().isKinematic = true;
                    break;
                case Mover::DynamicBody:
                    // With gravity the body would sink from y = 1 between frames and could leave
                    // the zone through the bottom.
                    visitor.AddComponent<Rigidbody>().useGravity = false;
                    break;
            }
            // Scenery resting inside the zone sets nothing off.
            Box(s, "Crate", Vec3(0.5f, 0.5f, 0), Vec3(0.5f));
        });
    }
    // Puts the visitor at x (a dynamic body is teleported the same way, and kept still).
    void PlaceVisitor(float x) {
        SceneObject& visitor = Find("Visitor");
        visitor.transform().SetPosition(Vec3(x, 1, 0));
        // The character has no Rigidbody, so the pointer is null for that mover.
        if (auto* body = visitor.GetComponent<Rigidbody>())
            body->SetVelocity(Vec3(0));
        // The enter is reported while a frame runs, so the tests can read the logs straight after
        // this call.
        Frames(1);
    }
    EventLog& ZoneLog() { return *Find("Zone").GetComponent<EventLog>(); }
    EventLog& VisitorLog() { return *Find("Visitor").GetComponent<EventLog>(); }
};

TEST_P(TriggerTest, EntersOncePerOverlapAndAgainAfterLeaving) {
    // The crate already sits in the zone during these frames, so a count of zero covers scenery
    // too.
    Frames(2);
    EXPECT_EQ(ZoneLog().Count(true), 0) << "nothing is inside yet";

    PlaceVisitor(-0.5f);
    ASSERT_EQ(ZoneLog().Count(true), 1);
    EXPECT_EQ(ZoneLog().entries[0].otherTag, "Player");
    EXPECT_EQ(ZoneLog().entries[0].otherName, "Visitor");
    ASSERT_EQ(VisitorLog().Count(true), 1);
    EXPECT_EQ(VisitorLog().entries[0].otherName, "Zone");

    // These positions are all inside the zone, so the overlap never breaks between them.
    for (float x : {-0.3f, 0.0f, 0.4f, 0.2f}) PlaceVisitor(x);
    Frames(10);
    EXPECT_EQ(ZoneLog().Count(true), 1) << "staying or moving inside is not a new enter";

    // At x = 5 the visitor is clear of the zone, which ends the overlap and lets the next
    // placement count again.
    PlaceVisitor(5);
    Frames(2);
    EXPECT_EQ(ZoneLog().Count(true), 1);
    PlaceVisitor(0.3f);
    EXPECT_EQ(ZoneLog().Count(true), 2) << "coming back in is a new enter";
    EXPECT_EQ(ZoneLog().Count(false), 0) << "a trigger reports no contacts";
}

TEST_P(TriggerTest, WalkingThroughCountsOnce) {
    SceneObject& visitor = Find("Visitor");
    // 100 steps of 0.1 lead from x = -5 to about 5, right through the zone; the check for more
    // than 4 leaves some slack.
    for (int frame = 0; frame < 100; ++frame) {
        const Vec3 step(0.1f, 0, 0);
        // A character is moved through its own Move call, the other two by changing the transform.
        if (auto* character = visitor.GetComponent<CharacterBody>())
            character->Move(step);
        else
            visitor.transform().Translate(step);
        if (auto* body = visitor.GetComponent<Rigidbody>())
            body->SetVelocity(Vec3(0));
        Frames(1);
    }
    EXPECT_GT(visitor.transform().position().x, 4.0f) << "a trigger blocks nothing";
    EXPECT_EQ(ZoneLog().Count(true), 1);
}

TEST_P(TriggerTest, LeavingByDeactivationAndComingBackIsANewEnter) {
    PlaceVisitor(0);
    ASSERT_EQ(ZoneLog().Count(true), 1);
    // The visitor never moves here. Deactivation alone has to end the overlap, or the return would
    // be taken for staying inside and the count would remain 1.
    Find("Visitor").SetActive(false);
    Frames(2);
    Find("Visitor").SetActive(true);
    Frames(2);
    EXPECT_EQ(ZoneLog().Count(true), 2);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Values(Mover::Character, Mover::KinematicBody, Mover::DynamicBody));

TEST_F(PhysicsScene, HandlerDestroyingTheVisitorIsSafe) {
    class Destroyer : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            ++enters;
            // The object is used again on the next line, so this handler relies on Destroy not
            // freeing it at once. Both calls change the world while it is still delivering events.
            Destroy(other.object());
            other.object().SetActive(false);
        }
        int enters = 0;
    };
    Load([](Scene& s) {
        Box(s, "Zone", Vec3(0), Vec3(2), true).AddComponent<Destroyer>();
        Fighter(s, "A", Vec3(0, -0.5f, 0));
        // Both fighters start inside the zone, so removing the first must neither drop nor repeat
        // the enter of the second.
        Fighter(s, "B", Vec3(0.2f, -0.5f, 0));
    });
    Frames(3);
    EXPECT_EQ(Find("Zone").GetComponent<Destroyer>()->enters, 2);
    EXPECT_EQ(engine.scenes().active()->Find("A"), nullptr);
    // Of the three objects the zone alone is left, so the fighters' bodies went with them.
    EXPECT_EQ(world.bodyCount(), 1u);
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST_F(PhysicsScene, ASceneChangeTakesEveryBodyAway) {
    Load([](Scene& s) {
        Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
        Box(s, "Zone", Vec3(0, 1, 0), Vec3(2), true).AddComponent<EventLog>();
        Fighter(s, "Hero", Vec3(0));
    });
    Frames(3);
    // One body each for the floor, the zone and the hero.
    EXPECT_EQ(world.bodyCount(), 3u);
    engine.scenes().RegisterScene("Empty", [](Scene&) {});
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Empty"));
    // Read before any frame runs, so the bodies have to go during the load itself.
    EXPECT_EQ(world.bodyCount(), 0u);
    Frames(3);
    // The ray passes through where the zone and the floor's top were, and would hit the floor if
    // its collider had stayed behind.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
}

}  // namespace
}  // namespace ff::test

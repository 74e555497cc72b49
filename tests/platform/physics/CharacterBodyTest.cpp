// Fighters moved by character bodies: they stop at walls, slide along them, and cannot walk
// through each other; triggers and thrown bodies do not block them.
#include "PhysicsScene.h"

namespace ff::test {
namespace {

// Moves capsule fighters through CharacterBody::Move and compares where they end up with distances
// worked out from the stage. SetUp builds a floor, a wall and two fighters of radius 0.4, and Walk
// alternates one move with one frame. Tests that add or remove colliders run a frame before
// moving, because the simulation takes up such changes at its next step.
class CharacterBodyTest : public PhysicsScene {
protected:
    void SetUp() override {
        Load([](Scene& s) {
            Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
            // A wall across the z axis, its near face at z = 5.
            Box(s, "Wall", Vec3(0, 1.5f, 5.15f), Vec3(20, 3, 0.3f));
            Fighter(s, "Hero", Vec3(0, 0, 0));
            Fighter(s, "Thug", Vec3(-6, 0, 0));
        });
    }
    // `perFrame` is a distance and not a speed: 0.1 over 20 frames comes to 2 units if nothing is
    // in the way.
    Vec3 Walk(const std::string& who, const Vec3& perFrame, int frames) {
        CharacterBody& body = *Find(who).GetComponent<CharacterBody>();
        for (int i = 0; i < frames; ++i) {
            body.Move(perFrame);
            Frames(1);
        }
        return Find(who).transform().position();
    }
};

TEST_F(CharacterBodyTest, WalksFreelyOverTheFloor) {
    const Vec3 end = Walk("Hero", Vec3(0.1f, 0, -0.1f), 20);
    EXPECT_NEAR(end.x, 2, 1e-3f);
    EXPECT_NEAR(end.z, -2, 1e-3f);
    EXPECT_NEAR(end.y, 0, 1e-4f) << "the floor under its feet does not push it";
    EXPECT_FALSE(Find("Hero").GetComponent<CharacterBody>()->collided());
}

TEST_F(CharacterBodyTest, StopsAtAWall) {
    // Unblocked, 60 moves of 0.15 would reach z = 9. The wall's face at 5 less the radius of 0.4
    // stops the hero at about 4.6.
    const Vec3 end = Walk("Hero", Vec3(0, 0, 0.15f), 60);
    EXPECT_LT(end.z, 5 - 0.4f + 1e-3f) << "the capsule's front stays behind the wall's face";
    EXPECT_GT(end.z, 5 - 0.4f - 0.05f) << "and gets right up to it";
    EXPECT_TRUE(Find("Hero").GetComponent<CharacterBody>()->collided());
}

TEST_F(CharacterBodyTest, OneLongMoveCannotJumpAWall) {
    // A check of the end point alone would find z = 30 free, so the whole way there has to be
    // tested.
    Find("Hero").GetComponent<CharacterBody>()->Move(Vec3(0, 0, 30));
    EXPECT_LT(Find("Hero").transform().position().z, 5 - 0.4f + 1e-3f);
}

TEST_F(CharacterBodyTest, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
    // These 6 units are more than the 4.6 available, so the second walk starts pressed against the
    // wall. Its 30 moves of 0.1 then offer 3 units sideways, of which over 2.5 must survive.
    Walk("Hero", Vec3(0, 0, 0.2f), 30);
    const Vec3 end = Walk("Hero", Vec3(0.1f, 0, 0.1f), 30);
    EXPECT_GT(end.x, 2.5f) << "the sideways part of the move goes on";
    EXPECT_LT(end.z, 5 - 0.4f + 1e-3f);
}

TEST_F(CharacterBodyTest, FightersCannotWalkThroughEachOther) {
    // Ten units would take the thug from x = -6 to 4, straight through the hero at 0. He should
    // stop near -0.8.
    const Vec3 end = Walk("Thug", Vec3(0.1f, 0, 0), 100);
    const float gap = glm::distance(end, Find("Hero").transform().position());
    EXPECT_GE(gap, 0.8f - 1e-3f) << "two radii of 0.4 apart at least";
    EXPECT_LT(gap, 0.9f) << "the thug got up to the hero";
    // Walking back out of the touch is never blocked.
    const Vec3 back = Walk("Thug", Vec3(-0.1f, 0, 0), 5);
    EXPECT_NEAR(back.x, end.x - 0.5f, 1e-3f);
}

TEST_F(CharacterBodyTest, TriggersAndDynamicBodiesDoNotBlock) {
    SceneObject& zone = engine.scenes().active()->CreateObject("Zone");
    zone.transform().SetPosition(Vec3(0, 1, 2));
    zone.AddComponent<BoxCollider>().isTrigger = true;
    SceneObject& crate = engine.scenes().active()->CreateObject("Crate");
    crate.transform().SetPosition(Vec3(0, 0.5f, 3.5f));
    crate.AddComponent<BoxCollider>().size = Vec3(0.5f);
    // Without gravity the crate stays where it was put, in the hero's way.
    crate.AddComponent<Rigidbody>().useGravity = false;
    Frames(1);  // changed fields reach the simulation at the next step
    // The target of z = 4 is short of the 4.6 where the wall would stop him, so only the trigger
    // or the crate could cut the move short.
    const Vec3 end = Find("Hero").GetComponent<CharacterBody>()->Move(Vec3(0, 0, 4));
    EXPECT_NEAR(end.z, 4, 0.05f) << "reaches the wall, passing the trigger and the crate";
}

TEST_F(CharacterBodyTest, WithoutAColliderItMovesFreely) {
    SceneObject& ghost = engine.scenes().active()->CreateObject("Ghost");
    auto& body = ghost.AddComponent<CharacterBody>();
    EXPECT_EQ(body.Move(Vec3(0, 0, 10)), Vec3(0, 0, 10));
    EXPECT_EQ(ghost.transform().position(), Vec3(0, 0, 10));
}

// A body that has moved keeps up with its object's colliders coming and going.
TEST_F(CharacterBodyTest, AColliderAddedOrRemovedAfterAMoveTakesEffect) {
    SceneObject& ghost = engine.scenes().active()->CreateObject("Ghost");
    auto& body = ghost.AddComponent<CharacterBody>();
    body.Move(Vec3(0, 0, 1));
    auto& capsule = ghost.AddComponent<CapsuleCollider>();
    capsule.center = Vec3(0, 1, 0);
    Frames(1);
    // From z = 1 this would end at 11, but the new capsule is held about 0.5 before the wall's
    // face.
    body.Move(Vec3(0, 0, 10));
    EXPECT_LT(ghost.transform().position().z, 5 - 0.5f + 1e-3f)
        << "stopped at the wall once it had a collider";
    Destroy(capsule);
    // The removal needs a frame too. After it, 10 more units from about 4.5 end well past the
    // wall.
    Frames(1);
    body.Move(Vec3(0, 0, 10));
    EXPECT_GT(ghost.transform().position().z, 10) << "through it once the collider was gone";
}

}  // namespace
}  // namespace ff::test

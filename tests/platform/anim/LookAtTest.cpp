/*
 * Checks the look-at that turns a head during the animator's IK pass, and the weights of
 * BlendShapes. In each frame the animator calls OnIKPass on LookAtDriver, which sets weight and
 * target on the animator; the tests then measure the head's yaw. The request holds for one pass,
 * so the driver has to repeat it every time. The blend shape test needs no frames and uses an
 * engine of its own.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/BlendShapes.h"

namespace ff::test {

// Sets the look-at from the IK pass, as a fighter's look-at component does.
class LookAtDriver : public Component {
    FF_TYPE(LookAtDriver, Component)
public:
    void OnIKPass(int layer) override {
        // Counted before the check below, so passes are seen even when no look-at is asked for.
        ++passes;
        lastLayer = layer;
        if (!looking)
            return;
        Animator* a = GetComponent<Animator>();
        a->SetLookAtWeight(1, 0, 1, 0, clamp);
        a->SetLookAtPosition(target);
    }
    bool looking = true;
    float clamp = 0;
    Vec3 target{0};
    int passes = 0;
    // Starts at a value that is no layer, so reading 0 proves that a pass took place.
    int lastLayer = -1;
};
FF_REGISTER_TYPE(LookAtDriver)

class LookAtTest : public ::testing::Test, public AnimFixture {
protected:
    LookAtDriver& Rig() {
        Animator& a = MakeFighter("anim/stride.controller.json");
        // The head sits at height 1, level with the targets used here, so turning toward them is
        // pure yaw.
        fighter->CreateChild("Neck").CreateChild("Head").transform().SetLocalPosition(Vec3(0, 1, 0));
        a.lookAtRig.head = "Neck/Head";  // before the first frame binds the animator
        return fighter->AddComponent<LookAtDriver>();
    }
    // Signed angle in degrees about the up axis from world forward; positive means to the right.
    float HeadYaw() const {
        return math::SignedAngle(math::Forward, fighter->Find("Neck/Head")->transform().forward(), math::Up);
    }
};

TEST_F(LookAtTest, TheIkPassTurnsTheHeadTowardTheTargetWithinTheClamp) {
    struct Case {
        const char* what;
        Vec3 target;
        float clamp;
        float yaw;
    } cases[] = {
        {"to the right, free", {10, 1, 0}, 0, 90},
        {"behind, free", {0, 1, -10}, 0, 180},
        {"behind, half clamped", {0, 1, -10}, 0.5f, 90},
        {"to the right, fully clamped", {10, 1, 0}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LookAtDriver& driver = Rig();
        driver.target = c.target;
        driver.clamp = c.clamp;
        Frames(1);
        EXPECT_EQ(driver.lastLayer, 0);
        // The sign is dropped because a target straight behind may be reached by turning either
        // way.
        EXPECT_NEAR(std::abs(HeadYaw()), c.yaw, 0.05f);
        engine.DestroyImmediate(*fighter);
    }
}

TEST_F(LookAtTest, LookAtLastsOnlyForThePassesThatAskForIt) {
    LookAtDriver& driver = Rig();
    driver.target = Vec3(10, 1, 0);
    Frames(3);
    EXPECT_NEAR(HeadYaw(), 90, 0.05f);  // does not add up frame after frame
    driver.looking = false;
    // With no new request the head returns to its rest rotation instead of keeping the last one.
    // The pass itself still runs, hence 3 + 2 = 5 below.
    Frames(2);
    EXPECT_NEAR(HeadYaw(), 0, 0.05f);
    EXPECT_EQ(driver.passes, 5);
}

// The driver itself stays enabled: it is the animator that hands out the passes.
TEST_F(LookAtTest, ADisabledAnimatorGetsNoIkPass) {
    LookAtDriver& driver = Rig();
    animator->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(driver.passes, 0);
}

TEST(BlendShapes, WeightsAreSetByIndexClampedAndOutOfRangeIndicesIgnored) {
    Engine engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA});
    auto& shapes = engine.scenes().persistent().CreateObject("Face").AddComponent<BlendShapes>();
    // Two names make 0 and 1 the valid indices. Writes to 2 and -1 are dropped, and reading 2
    // gives 0.
    shapes.shapeNames = {"Smile", "Blink"};
    shapes.SetBlendShapeWeight(1, 40);
    // Above the top of the range, so it is stored as 100.
    shapes.SetBlendShapeWeight(0, 250);
    shapes.SetBlendShapeWeight(2, 10);
    shapes.SetBlendShapeWeight(-1, 10);
    EXPECT_EQ(shapes.GetBlendShapeWeight(0), 100);
    EXPECT_EQ(shapes.GetBlendShapeWeight(1), 40);
    EXPECT_EQ(shapes.GetBlendShapeWeight(2), 0);
    EXPECT_EQ(shapes.GetBlendShapeIndex("Blink"), 1);
    EXPECT_EQ(shapes.GetBlendShapeIndex("Frown"), -1);
}

}  // namespace ff::test

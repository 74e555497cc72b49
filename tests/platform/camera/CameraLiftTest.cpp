// How far a follow camera rises when scenery behind the fighter leaves no room: only as far as it
// must, never past a wall's face, and not at all for what the usual way passes over.
#include <gtest/gtest.h>

#include "../physics/PhysicsScene.h"
#include "platform/camera/CameraLift.h"
#include "platform/camera/CameraPullIn.h"

namespace ff {
namespace {

class CameraLiftTest : public test::PhysicsScene {
protected:
    static constexpr Vec3 kHead{0, 1.6f, 0};
    static constexpr Vec3 kWanted{0, 3.4f, -3.8f};
    static constexpr float kRadius = 0.3f;
    static constexpr float kLeast = 0.05f;
};

TEST_F(CameraLiftTest, RisesOnlyAsFarAsTheSceneryBehindAsks) {
    struct Case {
        const char* name;
        Vec3 centre, size;  // a box behind the fighter; none when size is zero
        float leastReach, mostReach;
    };
    const Case cases[] = {
        {"in the open it keeps its whole way back", {}, {}, 3.8f, 3.8f},
        {"a crate below the way lifts nothing", {0, 0.75f, -2}, {2, 1.5f, 1}, 3.8f, 3.8f},
        // The wall's face is 0.5 behind the head: the ball's centre stays a radius short of it.
        {"a wall right behind: over the head, this side of the face", {0, 2, -1}, {20, 4, 1}, kLeast, 0.2f},
        // A fence lower than the camera, 1.2 behind: risen till the way clears its top, so
        // somewhere between the two.
        {"a fence: risen just over it", {0, 1.2f, -1.3f}, {20, 2.4f, 0.2f}, 0.5f, 3.7f},
    };
    for (const Case& c : cases) {
        Load([c](Scene& scene) {
            if (c.size.x > 0)
                Box(scene, "Behind", c.centre, c.size);
        });
        Frames(1);
        const float reach = CameraLift::Reach(kHead, kWanted, kRadius, kLeast,
                                              CameraPullIn::FreeDistance(kHead, kWanted, kRadius));
        EXPECT_GE(reach, c.leastReach - 1e-3f) << c.name;
        EXPECT_LE(reach, c.mostReach + 1e-3f) << c.name;
        const Vec3 place = CameraLift::Place(kHead, kWanted, reach);
        EXPECT_NEAR(glm::distance(place, kHead), glm::distance(kWanted, kHead), 1e-3f)
            << c.name << ": as far from the head as before";
        const bool clear = reach <= kLeast + 1e-3f || CameraLift::Roomy(kHead, place, kRadius);
        EXPECT_TRUE(clear) << c.name << ": the way from there is clear";
    }
}

}  // namespace
}  // namespace ff

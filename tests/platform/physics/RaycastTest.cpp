// Ray casts: range, layers, triggers, the nearest hit and what the hit record says.
#include <ostream>

#include "PhysicsScene.h"

namespace ff::test {
namespace {

// Apart from the last test, which casts with an Engine and no scene loaded, the tests here build
// boxes along +z through the PhysicsScene fixture and cast rays from the origin. The range table
// feeds one parameterised test that compares the hit record with the distances it was built from.
// The layer and movement tests share a fixture whose FirstHit reduces a cast to the name of the
// object hit, or "nothing".
struct RangeCase {
    float nearFace;     // distance from the origin to the target's near face
    float maxDistance;  // the ray's limit
    bool hit;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase; without it a failing case would be shown as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "near face " << c.nearFace << ", limit " << c.maxDistance;
}

class RaycastRangeTest : public PhysicsScene, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RaycastRangeTest, HitsOnlyWithinTheMaximumDistance) {
    const RangeCase c = GetParam();
    // The box is one unit deep, so its centre goes half a unit past the near face: 200 puts it at
    // 200.5.
    Load([&c](Scene& s) { Box(s, "Target", Vec3(0, 0, c.nearFace + 0.5f), Vec3(1)); });
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), c.maxDistance, hit), c.hit);
    // On an expected miss nothing is asserted about the contents of hit.
    if (c.hit) {
        EXPECT_EQ(hit.object(), &Find("Target"));
        EXPECT_NEAR(hit.distance, c.nearFace, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.nearFace, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    }
}

// The limit is inclusive: 200 against 200 hits, while 3 against 2.99 misses. Limits of 0 and -5
// find nothing, even with a target ahead.
INSTANTIATE_TEST_SUITE_P(Ranges, RaycastRangeTest,
                         ::testing::Values(RangeCase{200, 200, true}, RangeCase{200.5f, 200, false},
                                           RangeCase{199.9f, 200, true}, RangeCase{3, 2.99f, false},
                                           RangeCase{3, 3, true}, RangeCase{1000, Physics::kInfinity, true},
                                           RangeCase{1, 0, false}, RangeCase{1, -5, false}));

class RaycastTest : public PhysicsScene {
protected:
    // The boxes have one-unit gaps between them, so a ray along +z meets them in the order they
    // are made, and a test can take one out to expose the next.
    void SetUp() override {
        Load([](Scene& s) {
            Box(s, "Zone", Vec3(0, 0, 2), Vec3(1), /*trigger=*/true);
            Box(s, "Ignored", Vec3(0, 0, 4), Vec3(1)).GetComponent<Collider>()->layer =
                Physics::kIgnoreRaycastLayer;
            Box(s, "Layer5", Vec3(0, 0, 6), Vec3(1)).GetComponent<Collider>()->layer = 5;
            Box(s, "Far", Vec3(0, 0, 8), Vec3(1));
        });
    }
    std::string FirstHit(int mask = Physics::kDefaultRaycastLayers, Vec3 direction = Vec3(0, 0, 1)) {
        RaycastHit hit;
        if (!Physics::Raycast(Vec3(0), direction, 100, hit, mask))
            return "nothing";
        return hit.object()->name();
    }
};

TEST_F(RaycastTest, SkipsTriggersAndTheIgnoreLayerAndFindsTheNearest) {
    EXPECT_EQ(FirstHit(), "Layer5");
    EXPECT_EQ(FirstHit(Physics::kDefaultRaycastLayers & ~(1 << 5)), "Far");
    // The ignore layer is missing from the default mask but not barred from casts: a mask naming
    // its bit finds the box.
    EXPECT_EQ(FirstHit(1 << Physics::kIgnoreRaycastLayer), "Ignored");
    EXPECT_EQ(FirstHit(0), "nothing");
    EXPECT_EQ(FirstHit(Physics::kDefaultRaycastLayers, Vec3(0, 0, -1)), "nothing");
    EXPECT_EQ(FirstHit(Physics::kDefaultRaycastLayers, Vec3(0, 0, 25)), "Layer5")
        << "direction need not be unit";
    // A zero direction points nowhere and counts as a miss.
    EXPECT_EQ(FirstHit(Physics::kDefaultRaycastLayers, Vec3(0)), "nothing");
}

TEST_F(RaycastTest, FollowsObjectsThatMoveOrLeave) {
    // No frame runs between the changes and the casts in this test, so a cast has to pick up the
    // new position or active state without waiting for a physics step.
    Find("Layer5").transform().SetPosition(Vec3(10, 0, 6));
    EXPECT_EQ(FirstHit(), "Far") << "a moved collider is cast against where it is now";
    Find("Far").SetActive(false);
    EXPECT_EQ(FirstHit(), "nothing");
    Find("Far").SetActive(true);
    EXPECT_EQ(FirstHit(), "Far");
}

TEST(RaycastWithoutWorld, HitsNothing) {
    Engine engine;
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
}

}  // namespace
}  // namespace ff::test

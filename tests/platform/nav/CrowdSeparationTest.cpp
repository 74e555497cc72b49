// Keeping a crowd apart on the ground: where one move is clipped against standing neighbours,
// and a crowd walking into one spot over many frames.
#include "platform/nav/CrowdSeparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace ff::test {
namespace {

using Member = CrowdSeparation::Member;

// Longer than every move below; the cell cases move less and say so.
constexpr float kReach = 1.5f;

// The defaults give a member of radius 0.4 on the ground, so two default members touch at 0.8.
// Each one gets 0.9 as its third value, and the height gap of 1.8 that the clip test skips is
// twice that.
Member At(float x, float z, float radius = 0.4f, float y = 0) {
    return {Vec3(x, y, z), radius, 0.9f};
}

// Distance on the ground, leaving height out, so members on different floors can measure as close
// and have to be told apart by y.
float Flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The first member moves toward `target`; the others stand.
struct ClipCase {
    const char* name;
    // Must hold at least the mover, since the test reads members[0] without a check.
    std::vector<Member> members;
    Vec3 target;
    // Where the move must end; without it, only the gaps are checked.
    std::optional<Vec3> expected;
    // The farthest any member moves this frame, which sizes the hash's cells.
    float reach = kReach;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdSeparationClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(CrowdSeparationClip, EndsWhereNoNeighbourIsEnteredFurther) {
    const ClipCase& c = GetParam();
    CrowdSeparation separation;
    // Clip works on the members handed over here, so Begin has to come first.
    separation.Begin(c.members, c.reach);
    const Vec3 from = c.members[0].position;
    const Vec3 clipped = separation.Clip(0, c.target);
    if (c.expected) {
        EXPECT_NEAR(clipped.x, c.expected->x, 1e-3f);
        EXPECT_NEAR(clipped.z, c.expected->z, 1e-3f);
    }
    EXPECT_EQ(clipped.y, c.target.y) << "the height is the target's";
    for (size_t i = 1; i < c.members.size(); ++i) {
        const Member& other = c.members[i];
        const float apart = c.members[0].radius + other.radius;
        // With this much height between them the two may overlap on the ground, as in the case
        // where the neighbour stands at y = 3.
        if (std::abs(other.position.y - c.target.y) >= 1.8f)
            continue;
        // The smaller of the two distances is the bound because a pair may start overlapped. From
        // 0.5 apart with radii adding up to 0.8, the mover need not reach 0.8 in one frame, but it
        // may not end nearer than 0.5.
        EXPECT_GE(Flat(clipped, other.position) + 1e-4f, std::min(apart, Flat(from, other.position)))
            << "closer to member " << i << " than the two radii and than before";
    }
}

// A head-on move ends at the neighbour's x less both radii: 2 - 0.8 = 1.2. At an angle the target
// is pushed straight out from the neighbour's centre: (1.5, 0.3) lies 0.583 from (2, 0), and
// stretching that offset to 0.8 gives (1.3140, 0.4116). On the diagonal each axis gives up 0.8 /
// sqrt(2) = 0.5657, so 1.95 becomes 1.3843. An overlapped mover gains 0.02 a frame.
INSTANTIATE_TEST_SUITE_P(
    CrowdSeparation, CrowdSeparationClip,
    ::testing::Values(
        ClipCase{"NobodyNearWalksFreely", {At(0, 0), At(2, 3)}, Vec3(1.5f, 0, 0), Vec3(1.5f, 0, 0)},
        ClipCase{"StopsWhereTheyTouch", {At(0, 0), At(2, 0)}, Vec3(1.5f, 0, 0), Vec3(1.2f, 0, 0)},
        ClipCase{"RadiiOfEachCount", {At(0, 0, 0.2f), At(2, 0, 0.6f)}, Vec3(1.5f, 0, 0), Vec3(1.2f, 0, 0)},
        ClipCase{
            "SlidesRoundAtAnAngle", {At(0, 0), At(2, 0)}, Vec3(1.5f, 0, 0.3f), Vec3(1.3140f, 0, 0.4116f)},
        ClipCase{
            "AnOverlapEasesApartAStepAtATime", {At(0, 0), At(0.5f, 0)}, Vec3(0.1f, 0, 0), Vec3(-0.02f, 0, 0)},
        ClipCase{"MovingOutOfAnOverlapIsFree", {At(0, 0), At(0.5f, 0)}, Vec3(-0.1f, 0, 0), Vec3(-0.1f, 0, 0)},
        ClipCase{
            "StandingInAnOverlapEasesOutAStep", {At(0, 0), At(0.5f, 0)}, Vec3(0, 0, 0), Vec3(-0.02f, 0, 0)},
        ClipCase{
            "AnotherFloorDoesNotBlock", {At(0, 0), At(2, 0, 0.4f, 3)}, Vec3(1.5f, 0, 0), Vec3(1.5f, 0, 0)},
        // Cells 1.4 wide: 2 radii and twice the reach.
        ClipCase{"ANeighbourAcrossACellBorderBlocks",
                 {At(1.35f, 0), At(2.25f, 0), At(4.5f, 0)},
                 Vec3(1.6f, 0, 0),
                 Vec3(1.45f, 0, 0),
                 0.3f},
        ClipCase{"ABorderAtZeroIsNoWall",
                 {At(-0.05f, 0), At(0.85f, 0)},
                 Vec3(0.2f, 0, 0),
                 Vec3(0.05f, 0, 0),
                 0.3f},
        ClipCase{"ANeighbourAtADiagonalCellBlocks",
                 {At(1.35f, 1.35f), At(1.95f, 1.95f)},
                 Vec3(1.55f, 0, 1.55f),
                 Vec3(1.3843f, 0, 1.3843f),
                 0.3f},
        ClipCase{"APinchBetweenTwoIsNotEntered",
                 {At(0, 0), At(0.8f, 0.4f), At(0.8f, -0.4f)},
                 Vec3(0.5f, 0, 0),
                 std::nullopt},
        ClipCase{"ACornerOfThreeIsNotEntered",
                 {At(0, 0), At(0.9f, 0.45f), At(0.9f, -0.45f), At(1.3f, 0)},
                 Vec3(0.9f, 0, 0),
                 std::nullopt}));

// Every member walks toward the middle each frame, in turn, as navigation moves them.
TEST(CrowdSeparationCrowd, ARingClosingInOnOneSpotStaysApart) {
    std::vector<Member> members;
    for (int i = 0; i < 40; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 40;
        // Distances of 3, 4 and 5 in turn keep ring neighbours apart except where the ring closes:
        // members 39 and 0 both get 3, which puts them 0.47 apart with radii adding up to 0.7.
        // That pair has to ease out of its overlap along the way.
        const float radius = 3.0f + static_cast<float>(i % 3);
        members.push_back(At(radius * std::cos(angle), radius * std::sin(angle), i % 2 ? 0.4f : 0.3f));
    }
    CrowdSeparation separation;
    // 3.5 units a second at 60 frames. The 240 frames allow 14 units of walking, well over the 5
    // that the farthest member needs.
    const float step = 3.5f / 60;
    for (int frame = 0; frame < 240; ++frame) {
        separation.Begin(members, step);
        for (size_t i = 0; i < members.size(); ++i) {
            const Vec3 from = members[i].position;
            const Vec3 toward = -from;
            const float length = glm::length(toward);
            // The last step lands on the middle itself, which also keeps a member already there
            // from dividing by a zero length.
            const Vec3 target = length > step ? from + toward / length * step : Vec3(0);
            // Moved at once, so that the members after this one are clipped against its new place
            // and not the one it left.
            separation.MoveTo(i, separation.Clip(i, target));
        }
        // The next Begin starts from `members`, so the places reached this frame have to be
        // carried back first.
        for (size_t i = 0; i < members.size(); ++i) members[i].position = separation.member(i).position;
    }
    float deepest = 0;
    float nearestToMiddle = 100;
    for (size_t i = 0; i < members.size(); ++i) {
        nearestToMiddle = std::min(nearestToMiddle, glm::length(members[i].position));
        for (size_t j = i + 1; j < members.size(); ++j)
            deepest = std::max(deepest, members[i].radius + members[j].radius -
                                            Flat(members[i].position, members[j].position));
    }
    EXPECT_LE(deepest, 1e-3f) << "no two stand inside each other";
    // Without this a crowd that froze far out would pass the check on overlap.
    EXPECT_LT(nearestToMiddle, 0.5f) << "the crowd still reached the spot";
}

TEST(CrowdSeparationCrowd, MembersOutsideTheFrameAreLeftAlone) {
    CrowdSeparation separation;
    separation.Begin({At(0, 0), At(1, 0)}, 0.1f);
    // Index 5 is past the two members, so the target comes back unclipped even though member 1
    // stands exactly on it.
    EXPECT_EQ(separation.Clip(5, Vec3(1, 0, 0)), Vec3(1, 0, 0));
    separation.MoveTo(5, Vec3(9));
    EXPECT_EQ(separation.member(0).position, Vec3(0));
    EXPECT_EQ(separation.member(1).position, Vec3(1, 0, 0));
}

}  // namespace
}  // namespace ff::test

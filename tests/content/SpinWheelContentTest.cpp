// The shipped spin wheel: each segment's trigger, set on the wheel's own animator in the main
// menu, must turn the face until that segment sits under the pointer and then bring up the claim
// panel. A clip aimed at the wrong angle would pay one prize while showing another.
#include <gtest/gtest.h>

#include <string>

#include "app/EngineSystems.h"
#include "menus/SpinWheel.h"
#include "menus/WheelFace.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

class SpinWheelContentTest : public ::testing::TestWithParam<int> {
protected:
    SpinWheelContentTest() { AddEngineSystems(engine); }
    SceneObject& Find(const std::string& path) {
        SceneObject* object = engine.scenes().FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    Engine engine;
};

TEST_P(SpinWheelContentTest, EachTriggerStopsOnItsSegmentAndBringsUpTheClaimPanel) {
    const int segment = GetParam();
    ASSERT_TRUE(engine.scenes().LoadSceneNow("1_MainMenu"));
    Find("/Canvas/SpinPanel").SetActive(true);
    engine.Frame();
    SceneObject& claim = Find("/Canvas/SpinPanel/Stage/ClaimPanel");
    Find("/Canvas/SpinPanel/Stage").GetComponent<Animator>()->SetTrigger(SpinWheel::TriggerOf(segment));
    Seconds(1);
    EXPECT_FALSE(claim.activeSelf()) << "the claim panel waits for the wheel to stop";
    Seconds(4);
    const WheelFace* face = Find("/Canvas/SpinPanel/Stage/Wheel/Face").GetComponent<WheelFace>();
    EXPECT_EQ(face->SegmentAtPointer(), segment);
    EXPECT_TRUE(claim.activeSelf());
    // The segment's own label shows the prize it pays.
    const std::string label =
        Find("/Canvas/SpinPanel/Stage/Wheel/Face/Segment" + std::to_string(segment) + "/Prize")
            .GetComponent<Text>()
            ->text;
    const int prize = SpinWheel::PrizeOf(segment);
    const std::string expected =
        prize >= 1000 ? (prize % 1000 == 0
                             ? std::to_string(prize / 1000) + "K"
                             : std::to_string(prize / 1000) + "." + std::to_string(prize % 1000 / 100) + "K")
                      : std::to_string(prize);
    EXPECT_EQ(label, expected);
}

INSTANTIATE_TEST_SUITE_P(Segments, SpinWheelContentTest, ::testing::Range(0, SpinWheel::kSegments),
                         [](const auto& param) { return "Segment" + std::to_string(param.param); });

}  // namespace
}  // namespace ff

// The driver's pointer command: where it puts the pointer, what it presses, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Driver.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/SceneManager.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

// Sends pointer commands to a driver as text and reads the result back from the engine's input
// state. A command is followed by a step before the input is checked, because presses and releases
// are seen frame by frame. The refusal tests reuse the fixture with one bad line per case.
class DriverPointerTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    // The DriverCalls base is built before the members, so it is handed a driver that does not
    // exist yet and may only keep the reference.
    DriverPointerTest()
        : DriverCalls(driver),
          engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/content"}),
          driver(engine) {}
    const Input& input() const { return *Input::Current(); }

    // Must stay declared before driver, which is built from it and has to be destroyed first.
    Engine engine;
    Driver driver;
};

TEST_F(DriverPointerTest, MovesPressesAndReleasesTheLeftButtonWhereItIsTold) {
    Ok("pointer move 100 200");
    Ok("step");
    EXPECT_EQ(input().pointerPosition(), Vec2(100, 200));
    EXPECT_FALSE(input().GetKey(KeyCode::Mouse0));
    Ok("pointer down 300 400");
    Ok("step");
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(input().pointerDown());
    EXPECT_EQ(input().pointerPosition(), Vec2(300, 400));
    Ok("pointer move 310 410");
    Ok("step");
    EXPECT_TRUE(input().GetKey(KeyCode::Mouse0)) << "a drag keeps the button down";
    EXPECT_TRUE(input().pointerDown());
    Ok("pointer up 310 410");
    Ok("step");
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Mouse0));
    EXPECT_FALSE(input().pointerDown());
}

// One command spans two frames: the first step sees the press, the second the release.
TEST_F(DriverPointerTest, ATapHoldsTheButtonForExactlyOneFrame) {
    EXPECT_EQ(Ok("pointer tap 5 6")["pointer"], Json::array({5.0, 6.0}));
    Ok("step");
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Mouse0));
    Ok("step");
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Mouse0));
}

TEST_F(DriverPointerTest, AimsAtAnObjectWhereTheMainCameraDrawsIt) {
    Ok("scene Small");
    SceneObject* eye = engine.scenes().FindObject("/Plain");
    eye->AddComponent<Camera>();
    eye->SetTag("MainCamera");
    // Ten units straight ahead of the camera, so the object projects to the middle of the screen,
    // half its width and half its height.
    engine.scenes().FindObject("/Keeper")->transform().SetPosition({0, 0, 10});
    const Json pointer = Ok("pointer move /Keeper")["pointer"];
    EXPECT_NEAR(pointer[0].get<float>(), Screen::size().x / 2, 1e-3f);
    EXPECT_NEAR(pointer[1].get<float>(), Screen::size().y / 2, 1e-3f);
    engine.scenes().FindObject("/Keeper")->transform().SetPosition({0, 0, -10});
    EXPECT_NE(Error("pointer move /Keeper").find("behind the camera"), std::string::npos);
}

struct Refusal {
    const char* line;
    const char* error;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class DriverPointerRefusalTest : public DriverPointerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DriverPointerRefusalTest, AnswersWithAnErrorAndLeavesThePointerAlone) {
    Ok("scene Small");
    // A known position away from the refused ones, so a refused line that still moved the pointer
    // would show after the step.
    Ok("pointer move 10 20");
    const std::string error = Error(GetParam().line);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    Ok("step");
    EXPECT_EQ(input().pointerPosition(), Vec2(10, 20));
    EXPECT_FALSE(input().GetKey(KeyCode::Mouse0));
}

// "nan" does not count as a coordinate, so that line is taken as an object path and fails with "no
// object". Tests are named by index because the lines hold spaces and slashes.
INSTANTIATE_TEST_SUITE_P(BadLines, DriverPointerRefusalTest,
                         ::testing::Values(Refusal{"pointer", "usage"}, Refusal{"pointer tap", "usage"},
                                           Refusal{"pointer press 1 2", "usage"},
                                           Refusal{"pointer tap -1 5", "on the"},
                                           Refusal{"pointer tap 5 99999", "on the"},
                                           Refusal{"pointer tap nan 5", "no object"},
                                           Refusal{"pointer tap /Nowhere", "no object"},
                                           Refusal{"pointer down /Plain", "no camera"}),
                         [](const auto& p) { return "Line" + std::to_string(p.index); });

}  // namespace
}  // namespace ff

// Clicks on the click demo's cubes, through the input system, the camera's lens and the physics
// world, counted on the score board by listeners bound to each colour's channel.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "level/Cube.h"
#include "level/GameEvent.h"
#include "level/GameEventListener.h"
#include "level/RaycastHandler.h"
#include "level/ScoreHandler.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// A camera at the origin looking along +Z at cubes set around its axis, a crate without a colour,
// and a red cube past the cast's reach.
class RaycastHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripted pointer has to be a source of the input system before a frame runs, or its
        // clicks would not reach the handler.
        engine.AddSystem<Input>().AddSource(pointer);
        engine.AddSystem<PhysicsWorld>();
        engine.scenes().RegisterScene("cubes", [this](Scene& scene) { Build(scene); });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("cubes"));
        // One frame runs before any click, so the scene's components have started.
        engine.Frame();
        scores = engine.scenes().FindObject("/Board")->GetComponent<ScoreHandler>();
    }

    void Build(Scene& scene) {
        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        Box(scene, "RedCentre", {0, 0, 10}, Cube::CubeType::Red);
        Box(scene, "RedRight", {4, 1, 12}, Cube::CubeType::Red);
        Box(scene, "GreenLeft", {-5, -1, 15}, Cube::CubeType::Green);
        Box(scene, "GreenShield", {0, 3, 8}, Cube::CubeType::Green);
        Box(scene, "RedBehindShield", {0, 3, 14}, Cube::CubeType::Red);
        Box(scene, "Crate", {0, -3, 12}, std::nullopt);
        Box(scene, "RedTooFar", {30, 0, 260}, Cube::CubeType::Red);

        SceneObject& board = scene.CreateObject("Board");
        auto& boardScores = board.AddComponent<ScoreHandler>();
        Listen(board, red, boardScores, "IncreaseRedScore");
        Listen(board, green, boardScores, "IncreaseGreenScore");
        SceneObject& clicks = scene.CreateObject("Clicks");
        auto& handler = clicks.AddComponent<RaycastHandler>();
        // The handler raises the same two event objects that the listeners above were given. This
        // shared identity is the whole link between a click and a score; the handler does not know
        // the board.
        handler.redHitEvent = red;
        handler.greenHitEvent = green;
    }
    static void Box(Scene& scene, const char* name, Vec3 position, std::optional<Cube::CubeType> colour) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        // A unit cube reaches half a unit to each side of its position.
        o.AddComponent<BoxCollider>().size = Vec3(1);
        // Without a colour the object gets no Cube but keeps its collider, so a cast can hit it
        // and still score nothing.
        if (colour)
            o.AddComponent<Cube>().type = *colour;
    }
    static void Listen(SceneObject& board, const std::shared_ptr<GameEvent>& channel, ScoreHandler& scores,
                       const char* operation) {
        // Each channel gets a child of its own with one listener, and the call is bound to the
        // score board by the operation's name, as a scene file would bind it.
        SceneObject& o = board.CreateChild(operation);
        auto& listener = o.AddComponent<GameEventListener>();
        listener.gameEvent = channel;
        HookCall call;
        call.component = &scores;
        call.operation = ScoreHandler::StaticType().FindOperation(operation);
        listener.responce.Add(call);
    }

    // A left click on the pixel where `world` is drawn, after a frame with the button up.
    void ClickOn(Vec3 world) {
        const Vec3 pixel = Camera::main()->WorldToScreenPoint(world, Screen::size());
        // The frame with the button up comes first, so the tap after it is a new press even when
        // another click went before.
        pointer.SetPointer(Vec2(pixel), false);
        engine.Frame();
        pointer.Tap(KeyCode::Mouse0);
        engine.Frame();
    }

    // Declared before the engine and so destroyed after it, since the engine's input system uses
    // it as a source.
    ScriptedInput pointer;
    Engine engine;
    std::shared_ptr<GameEvent> red = std::make_shared<GameEvent>();
    std::shared_ptr<GameEvent> green = std::make_shared<GameEvent>();
    ScoreHandler* scores = nullptr;
};

struct ClickCase {
    const char* name;
    // A point in the world, not a pixel; ClickOn projects it through the camera.
    Vec3 at;
    int red;
    int green;
};

class RaycastHandlerClickTest : public RaycastHandlerTest, public ::testing::WithParamInterface<ClickCase> {};

// Each case gets its own fixture, so the scores start from zero and the expected numbers are
// totals. BeyondReach scores nothing although no nearer cube is in the way: at depth 10 its line
// is about 1.15 off the axis, while RedCentre ends at 0.5.
TEST_P(RaycastHandlerClickTest, CountsTheCubeDrawnUnderThePointer) {
    const ClickCase& c = GetParam();
    ClickOn(c.at);
    EXPECT_EQ(scores->redScore, c.red);
    EXPECT_EQ(scores->greenScore, c.green);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, RaycastHandlerClickTest,
    ::testing::Values(ClickCase{"OnAxis", {0, 0, 10}, 1, 0},
                      // Off the screen's centre: a cast along the camera's axis would hit RedCentre.
                      ClickCase{"OffCentreRed", {4, 1, 12}, 1, 0},
                      ClickCase{"OffCentreGreen", {-5, -1, 15}, 0, 1},
                      ClickCase{"NearestOfTwo", {0, 3, 8}, 0, 1}, ClickCase{"NoColour", {0, -3, 12}, 0, 0},
                      ClickCase{"Nothing", {-10, 10, 12}, 0, 0},
                      ClickCase{"BeyondReach", {30, 0, 260}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RaycastHandlerTest, OnlyThePressCountsNotHoldingOrMoving) {
    const Vec3 pixel = Camera::main()->WorldToScreenPoint({4, 1, 12}, Screen::size());
    pointer.SetPointer(Vec2(pixel), false);
    engine.Frame();
    EXPECT_EQ(scores->redScore, 0) << "a pointer over a cube is no click";
    // The button stays down for five frames and scores once, on the frame where it goes down.
    pointer.Press(KeyCode::Mouse0);
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(scores->redScore, 1);
    pointer.Release(KeyCode::Mouse0);
    engine.Frame();
    // After the release a new press counts again: red goes from 1 to 2, and the click on the green
    // cube leaves it there.
    ClickOn({4, 1, 12});
    ClickOn({-5, -1, 15});
    EXPECT_EQ(scores->redScore, 2);
    EXPECT_EQ(scores->greenScore, 1);
}

}  // namespace
}  // namespace ff

// On-screen touch controls come up at the first touch and go when a keyboard, mouse or gamepad
// is used; key hints show only for the keyboard. Before any device is known (headless runs) the
// touch controls stay, so scripted taps still find them.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShownForInput.h"

namespace ff {
namespace {

// One device and what should be visible while it is in use. Both flags can be false: a gamepad
// needs neither the touch controls nor the key hints.
struct Case {
    const char* name;
    InputDevice device;
    bool touchControlsShown, keyHintsShown;
};
// Lets GoogleTest print a failing case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ShownForInputTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The tests reach this system through Input::Current(), so it has to be added before a
        // device is noted.
        engine.AddSystem<Input>();
        engine.scenes().RegisterScene("hud", [](Scene& scene) {
            auto& touch = scene.CreateObject("TouchControls").AddComponent<ShownForInput>();
            // Only the devices to hide for are cleared. The flags for touch and for an unknown
            // device keep their defaults, which the expected results need to be on.
            touch.keyboardMouse = touch.gamepad = false;
            // The children are what gets hidden and shown, since the object that carries the
            // component stays active. Two of them show that the switch reaches more than the
            // first.
            touch.object().CreateChild("Stick");
            touch.object().CreateChild("Punch");
            auto& keys = scene.CreateObject("KeyHints").AddComponent<ShownForInput>();
            keys.touch = keys.gamepad = keys.unknown = false;
            keys.object().CreateChild("Lines");
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
    }
    // Asks for the state in the hierarchy, so a child also counts as hidden when a parent is
    // inactive. The path must exist, as the lookup is not checked.
    bool Shown(const char* path) { return engine.scenes().FindObject(path)->activeInHierarchy(); }
    Engine engine;
};

TEST_P(ShownForInputTest, TheControlsForTheDeviceInUseAreShown) {
    // This frame runs before the test notes a device, so the next one has to react to a change and
    // not just set a first state.
    engine.Frame();
    Input::Current()->NoteDeviceUsed(GetParam().device);
    engine.Frame();
    EXPECT_EQ(Shown("/TouchControls/Stick"), GetParam().touchControlsShown);
    EXPECT_EQ(Shown("/TouchControls/Punch"), GetParam().touchControlsShown);
    EXPECT_EQ(Shown("/KeyHints/Lines"), GetParam().keyHintsShown);
    EXPECT_TRUE(Shown("/TouchControls")) << "the switch itself stays active to switch back";
}

INSTANTIATE_TEST_SUITE_P(Devices, ShownForInputTest,
                         ::testing::Values(Case{"NoneYet", InputDevice::Unknown, true, false},
                                           Case{"Touch", InputDevice::Touch, true, false},
                                           Case{"KeyboardMouse", InputDevice::KeyboardMouse, false, true},
                                           Case{"Gamepad", InputDevice::Gamepad, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// The parameterised test gets a new engine for each device; this one keeps a single engine through
// several changes, so it shows that hiding can be undone.
TEST(ShownForInputSwitchTest, ATouchAfterTheKeyboardBringsTheTouchControlsBack) {
    Engine engine;
    engine.AddSystem<Input>();
    engine.scenes().RegisterScene("hud", [](Scene& scene) {
        auto& touch = scene.CreateObject("TouchControls").AddComponent<ShownForInput>();
        touch.keyboardMouse = touch.gamepad = false;
        touch.object().CreateChild("Punch");
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
    // Held across every switch: the child is deactivated and activated again, not destroyed and
    // rebuilt.
    SceneObject& punch = *engine.scenes().FindObject("/TouchControls/Punch");
    // Hidden and shown alternate, so each step has to change the state the step before it left,
    // and the return to touch is tried after both the keyboard and the gamepad.
    for (const auto& [device, shown] :
         {std::pair{InputDevice::KeyboardMouse, false}, std::pair{InputDevice::Touch, true},
          std::pair{InputDevice::Gamepad, false}, std::pair{InputDevice::Touch, true}}) {
        Input::Current()->NoteDeviceUsed(device);
        engine.Frame();
        EXPECT_EQ(punch.activeInHierarchy(), shown) << static_cast<int>(device);
    }
}

}  // namespace
}  // namespace ff

namespace ff {
namespace {

// On a canvas the canvas is switched off and on; a button the game keeps hidden (a weapon's,
// with no weapon at hand) stays hidden when the canvas comes back.
TEST(ShownForInputCanvasTest, TheCanvasGoesAndTheChildrenKeepTheirOwnState) {
    Engine engine;
    engine.AddSystem<Input>();
    engine.scenes().RegisterScene("hud", [](Scene& scene) {
        SceneObject& root = scene.CreateObject("TouchControls");
        root.AddComponent<Canvas>();
        // Shares its object with a Canvas, and here it switches the Canvas component's enabled
        // flag instead of the children's active flags.
        auto& shown = root.AddComponent<ShownForInput>();
        shown.keyboardMouse = shown.gamepad = false;
        root.CreateChild("Punch");
        // Hidden before any device is noted, so a switch that simply activated all children would
        // show up in the last check.
        root.CreateChild("PickUp").SetActive(false);
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
    const Canvas* canvas = engine.scenes().FindObject("/TouchControls")->GetComponent<Canvas>();
    const SceneObject& pickUp = *engine.scenes().FindObject("/TouchControls/PickUp");
    const SceneObject& punch = *engine.scenes().FindObject("/TouchControls/Punch");
    Input::Current()->NoteDeviceUsed(InputDevice::KeyboardMouse);
    engine.Frame();
    EXPECT_FALSE(canvas->enabled());
    // Hidden() takes the disabled canvas above the object into account, which the child's own
    // active flag does not show.
    EXPECT_TRUE(Canvas::Hidden(punch)) << "neither drawn nor pressed";
    Input::Current()->NoteDeviceUsed(InputDevice::Touch);
    engine.Frame();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FALSE(Canvas::Hidden(punch));
    // Taken together with the enabled canvas, this means the button is really back.
    EXPECT_TRUE(punch.activeInHierarchy());
    EXPECT_FALSE(pickUp.activeSelf()) << "left as the game had it";
}

}  // namespace
}  // namespace ff

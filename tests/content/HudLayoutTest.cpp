// The fight's heads-up display as shipped, laid out on screens of several shapes and for each kind
// of device: no element shown with another covers it (the enemy bar once sat over the pause
// button) and none leaves the screen. The touch buttons and the key and button hints share a
// corner but are never shown together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShownForInput.h"

namespace ff {
namespace {

struct Screen {
    const char* name;
    Vec2 size;
};
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

struct Placed {
    std::string name;
    Rect rect;
};

class HudLayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    HudLayoutTest() { AddEngineSystems(engine); }
    void SetUp() override {
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        ASSERT_TRUE(engine.scenes().LoadSceneNow("5_Levels"));
    }
    // The elements of a group shown with `device`: its children that hold something (a label, a
    // bar, a button), leaving out layers that stretch over the whole screen to hold others.
    void Collect(const char* group, InputDevice device, std::vector<Placed>& out) {
        const SceneObject* parent = engine.scenes().FindObject(group);
        ASSERT_NE(parent, nullptr) << group;
        if (const auto* shown = parent->GetComponent<ShownForInput>(); shown && !shown->ShownFor(device))
            return;
        for (size_t i = 0; i < parent->childCount(); ++i) {
            const SceneObject& element = *parent->child(i);
            if (!element.GetComponent<RectTransform>())
                continue;
            if (const auto* shown = element.GetComponent<ShownForInput>(); shown && !shown->ShownFor(device))
                continue;
            out.push_back(
                {std::string(group) + "/" + element.name(), Canvas::ScreenRectOf(element, GetParam().size)});
        }
    }
    Engine engine;
};

TEST_P(HudLayoutTest, NoElementCoversAnotherOrLeavesTheScreen) {
    struct Device {
        const char* name;
        InputDevice device;
    };
    for (const Device d :
         {Device{"touch", InputDevice::Touch}, Device{"keyboard and mouse", InputDevice::KeyboardMouse},
          Device{"gamepad", InputDevice::Gamepad}}) {
        std::vector<Placed> hud;
        Collect("/Canvas/GamePlay", d.device, hud);
        Collect("/Canvas/GamePlay/TouchControls", d.device, hud);
        ASSERT_GT(hud.size(), 5u) << d.name;
        const Rect screen{Vec2(0), GetParam().size};
        for (size_t i = 0; i < hud.size(); ++i) {
            const Rect& r = hud[i].rect;
            EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max))
                << d.name << ": " << hud[i].name << " leaves the screen";
            for (size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(r.Overlaps(hud[j].rect))
                    << d.name << ": " << hud[i].name << " covers " << hud[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayoutTest,
                         ::testing::Values(Screen{"FourByThree", {1024, 768}},
                                           Screen{"SixteenByTen", {1440, 900}},
                                           Screen{"SixteenByNine", {1280, 720}},
                                           Screen{"TwentyOneByNine", {2560, 1080}}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ff

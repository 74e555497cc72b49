// The fight's heads-up display as shipped, laid out on screens of several shapes: no element
// covers another that can show with it (the enemy bar once sat over the pause button) and none
// leaves the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "platform/engine/Engine.h"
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
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// The devices an element shows for, as a set of bits: touch, keyboard and mouse, gamepad, none
// used yet. Elements for different devices (key hints and touch buttons) never show together.
using Devices = unsigned;
constexpr Devices kAllDevices = 0b1111;

Devices ShownDevices(const SceneObject& element) {
    for (const SceneObject* o = &element; o; o = o->parent())
        if (const auto* shown = o->GetComponent<ShownForInput>())
            return (shown->touch ? 1u : 0u) | (shown->keyboardMouse ? 2u : 0u) | (shown->gamepad ? 4u : 0u) |
                   (shown->unknown ? 8u : 0u);
    return kAllDevices;
}

struct Placed {
    std::string name;
    Rect rect;
    Devices devices = kAllDevices;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    HudLayoutTest() { AddEngineSystems(engine); }
    void SetUp() override {
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        ASSERT_FALSE(engine.scenes().LoadSceneNow("5_Levels"));
    }
    // The elements of a group: its children that hold something (a label, a bar, a button),
    // leaving out layers that stretch over the whole screen to hold others.
    void Collect(const char* group, std::vector<Placed>& out) {
        const SceneObject* parent = engine.scenes().FindObject(group);
        ASSERT_NE(parent, nullptr) << group;
        for (size_t i = 0; i < parent->childCount(); ++i) {
            const SceneObject& element = *parent->child(i);
            if (!element.GetComponent<RectTransform>()) continue;
            out.push_back({std::string(group) + "/" + element.name(), Canvas::ScreenRectOf(element, GetParam().size),
                           ShownDevices(element)});
        }
    }
    Engine engine;
};

TEST_P(HudLayoutTest, NoElementCoversAnotherOrLeavesTheScreen) {
    std::vector<Placed> hud;
    Collect("/Canvas/GamePlay", hud);
    Collect("/Canvas/GamePlay/TouchControls", hud);
    ASSERT_GT(hud.size(), 10u);
    const Rect screen{Vec2(0), GetParam().size};
    for (size_t i = 0; i < hud.size(); ++i) {
        const Rect& r = hud[i].rect;
        EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max)) << hud[i].name << " leaves the screen";
        for (size_t j = i + 1; j < hud.size(); ++j) {
            if (!(hud[i].devices & hud[j].devices)) continue;
            EXPECT_FALSE(Overlap(r, hud[j].rect)) << hud[i].name << " covers " << hud[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayoutTest,
                         ::testing::Values(Screen{"FourByThree", {1024, 768}}, Screen{"SixteenByTen", {1440, 900}},
                                           Screen{"SixteenByNine", {1280, 720}},
                                           Screen{"TwentyOneByNine", {2560, 1080}}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ff

// The click demo as authored in the game's content, clicked through the automation driver's
// pointer: each colour's cubes count on that colour's label, and the floor counts nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "platform/engine/Engine.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

constexpr std::string_view kRedLabel = "/Canvas/RedPanel/Score:Text";
constexpr std::string_view kGreenLabel = "/Canvas/GreenPanel/Score:Text";

// The game's engine over its own content, with the systems the app runs, before the driver adds
// its input.
struct GameEngine {
    GameEngine() { AddEngineSystems(engine); }
    Engine engine;
};

class ClickDemoTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    ClickDemoTest() : DriverCalls(driver) {}
    void SetUp() override { Ok("scene ClickDemo"); }

    std::string Label(std::string_view path) { return Get(std::string(path), "text").get<std::string>(); }
    // A left click on what is drawn under the pointer, then a frame for the release.
    void Click(const std::string& where) {
        Ok("pointer tap " + where);
        Ok("step 2");
    }

    GameEngine game;
    Driver driver{game.engine};
};

struct ClickStep {
    const char* where;
    const char* red;
    const char* green;
};

TEST_F(ClickDemoTest, CubesCountPerColourAndTheFloorCountsNothing) {
    EXPECT_EQ(Label(kRedLabel), "0");
    EXPECT_EQ(Label(kGreenLabel), "0");
    const ClickStep steps[] = {
        {"/RedCubeLeft", "1", "0"}, {"/Floor", "1", "0"}, {"/GreenCubeRight", "1", "1"},
        {"/RedCubeBack", "2", "1"}, {"40 40", "2", "1"},  {"960 1070", "2", "1"},
    };
    for (const ClickStep& s : steps) {
        Click(s.where);
        EXPECT_EQ(Label(kRedLabel), s.red) << "after a click on " << s.where;
        EXPECT_EQ(Label(kGreenLabel), s.green) << "after a click on " << s.where;
    }
}

TEST_F(ClickDemoTest, EveryCubeOfTheSceneCountsForItsColour) {
    for (const char* cube : {"/RedCubeLeft", "/RedCubeBack", "/RedCubeFront"}) Click(cube);
    for (const char* cube : {"/GreenCubeRight", "/GreenCubeMiddle"}) Click(cube);
    EXPECT_EQ(Label(kRedLabel), "3");
    EXPECT_EQ(Label(kGreenLabel), "2");
}

}  // namespace
}  // namespace ff

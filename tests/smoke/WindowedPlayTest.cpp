// Plays the game with a window under Xvfb through the automation driver: the main menu, its
// controls screen, level 1's heads-up display, the pause panel with its controls screen and the
// complete panel, each captured and looked at. Skips when xvfb-run is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/PngReader.h"
#include "support/RunCommand.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using ProcessResult = testing::CommandResult;

ProcessResult Shell(const std::string& command) {
    return testing::RunCommand(command + " 2>&1");
}

// A rectangle of a screenshot in pixels, the top row 0.
struct Area {
    int x0, y0, x1, y1;
};

// Mean colour of an area, 0..255 per channel.
std::array<double, 3> Mean(const RgbaImage& image, Area a) {
    std::array<double, 3> sum{};
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += image.At(x, y)[c];
    const double n = static_cast<double>((a.x1 - a.x0) * (a.y1 - a.y0));
    for (double& s : sum) s /= n;
    return sum;
}

// Mean absolute difference per channel between two screenshots over an area.
double Difference(const RgbaImage& a, const RgbaImage& b, Area area) {
    double sum = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
    return sum / (3.0 * (area.x1 - area.x0) * (area.y1 - area.y0));
}

// How many of 32 768 colour cells (5 bits a channel) the image uses: a blank or one-colour
// frame uses a handful.
int DistinctColours(const RgbaImage& image) {
    std::vector<bool> seen(1 << 15);
    int distinct = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const int key =
            (image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 | image.pixels[i + 2] >> 3;
        if (!seen[key])
            seen[key] = true, ++distinct;
    }
    return distinct;
}

// The driver's commands: menu to level 1, a fight won the way tools/headless-demo.txt wins it,
// with a screenshot of each screen on the way.
std::string Script(const fs::path& dir) {
    const auto shot = [&](const char* name) { return "screenshot " + (dir / name).string() + "\n"; };
    std::ostringstream s;
    s << "scene 1_MainMenu\nwait 1\n" << shot("menu.png");
    s << "click /Canvas/ControlsButton\nstep 2\n" << shot("menu_controls.png");
    s << "click /Canvas/ControlsScreen/Window/CloseButton\n";
    s << "click /Canvas/PlayButton\nwait 1.5\n";
    s << "click /Canvas/Strip/Content/Level1\nwait 6\n";
    s << "active /Canvas/Intro\n";
    s << "click /Canvas/Intro/StartButton\nwait 1\n";
    s << "set @GameManager player.transform.position [0, 0, 10]\nstep 5\n" << shot("hud.png");
    s << "click /Canvas/GamePlay/PauseButton\nstep 2\n";
    s << "click /Canvas/Pause/ControlsButton\nstep 2\n" << shot("pause_controls.png");
    s << "click /Canvas/Pause/ControlsScreen/Window/CloseButton\n";
    s << "click /Canvas/Pause/ResumeButton\nstep 2\n";
    // Knock-outs by the driver; each death clip hands the fight on as it ends.
    s << "call /Level01/Enemies/Group0/Enemy1:EnemyHealth ApplyDamage 100\nwait 1.5\n";
    s << "set @GameManager player.transform.position [3, 0, 26]\nstep 5\n";
    s << "call /Level01/Enemies/Group1/Enemy1:EnemyHealth ApplyDamage 100\n";
    s << "call /Level01/Enemies/Group1/Enemy2:EnemyHealth ApplyDamage 100\nwait 1.5\n";
    s << "wait 3\nactive /Canvas/Complete\nwait 3\n" << shot("complete.png");
    s << "quit\n";
    return s.str();
}

class WindowedPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("command -v xvfb-run").exitCode != 0)
            GTEST_SKIP()
                << "xvfb-run is not installed (Debian package xvfb): the windowed game is not played";
        dir = fs::temp_directory_path() / ("ff-windowed-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << Script(dir);
    }
    void TearDown() override {
        if (!dir.empty())
            fs::remove_all(dir);
    }

    fs::path dir;
};

TEST_F(WindowedPlayTest, MenuLevelAndPanelsAreDrawnAndLookTheirPart) {
    // D-Bus (through SDL) and the GL driver leave allocations at exit that LeakSanitizer reports
    // in sanitizer builds; they are not the game's.
    const ProcessResult run =
        Shell("LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " +
              std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24' " + FISTFALL_BINARY +
              " --drive --prefs :memory: < " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream answers(run.output);
    for (std::string line; std::getline(answers, line);) {
        if (line.starts_with("{")) {
            EXPECT_NE(line.find("\"ok\":true"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(run.output.find("\"value\":false"), std::string::npos) << "a panel was not up: " << run.output;

    std::map<std::string, RgbaImage> shots;
    for (const char* name : {"menu", "menu_controls", "hud", "pause_controls", "complete"}) {
        Result<RgbaImage> image = PngReader::Read(dir / (std::string(name) + ".png"));
        ASSERT_TRUE(image) << name << ": " << image.error();
        ASSERT_EQ(image->width, kWidth) << name;
        ASSERT_EQ(image->height, kHeight) << name;
        EXPECT_GT(DistinctColours(*image), 60) << name << " looks blank";
        shots.emplace(name, std::move(*image));
    }
    EXPECT_GT(DistinctColours(shots["hud"]), 400) << "a lit stage under the heads-up display";

    // Areas (1280 x 720 pixels) where the screens must differ, and by how much at least.
    struct Case {
        const char* a;
        const char* b;
        Area area;
        const char* what;
    };
    const Case cases[] = {
        {"menu", "menu_controls", {240, 140, 1040, 580}, "the controls screen covers the menu"},
        {"menu", "hud", {0, 0, kWidth, kHeight}, "the level is not the menu"},
        {"hud", "pause_controls", {240, 140, 1040, 580}, "the controls screen over the pause panel"},
        {"hud", "complete", {340, 120, 940, 600}, "the complete panel over the stage"},
        {"menu", "complete", {340, 120, 940, 600}, "the complete panel is not the menu"},
    };
    for (const Case& c : cases)
        EXPECT_GT(Difference(shots[c.a], shots[c.b], c.area), 12.0) << c.a << " vs " << c.b << ": " << c.what;
    // Played at a desktop, the fight shows the keys' hints in the bottom right, where a phone
    // would show the touch buttons (no pink PUNCH button), and none of it over the complete panel.
    const auto punch = [&](const char* name) { return Mean(shots[name], {1140, 600, 1170, 620}); };
    EXPECT_LT(punch("hud")[0], punch("hud")[1] + 30) << "no touch buttons at a desktop";
    EXPECT_LT(punch("complete")[0], punch("complete")[1] + 30) << "no fight buttons over the complete panel";
    const auto lettering = [&](const char* name) {
        int bright = 0;
        const RgbaImage& image = shots[name];
        for (int y = 595; y < 690; ++y)
            for (int x = 860; x < 1250; ++x)
                bright += image.At(x, y)[0] > 200 && image.At(x, y)[1] > 200 && image.At(x, y)[2] > 190;
        return bright;
    };
    EXPECT_GT(lettering("hud"), 400) << "the key hints are written in the corner";
    // The two controls screens are the same template: their tables match where the level or
    // the menu does not show through.
    EXPECT_LT(Difference(shots["menu_controls"], shots["pause_controls"], {300, 260, 980, 560}), 12.0);
}

}  // namespace
}  // namespace ff

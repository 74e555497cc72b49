// Runs the game with a window under Xvfb (or the display already set) and checks the screenshot
// of the render demo: not blank, sky above the street, the heads-up display on top. Skips when
// neither a display nor xvfb-run is available.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LiveLoop.h"
#include "platform/render/PngReader.h"
#include "support/RunCommand.h"

namespace ff {
namespace {

using ProcessResult = testing::CommandResult;

ProcessResult Shell(const std::string& command) {
    return testing::RunCommand(command + " 2>&1");
}

bool HaveXvfb() {
    return Shell("command -v xvfb-run").exitCode == 0;
}

// The game under a display: Xvfb when there is one to start, otherwise the current display.
std::string WithDisplay(const std::string& args) {
    // D-Bus (through SDL) and the GL driver, unloaded at exit, leave allocations that LeakSanitizer
    // reports in sanitizer builds; they are not the game's.
    const std::string game = std::string("LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 ") +
                             (HaveXvfb() ? "xvfb-run -a -s '-screen 0 1280x720x24' " : "") + FISTFALL_BINARY;
    return game + " --prefs :memory: " + args;
}

bool CanShowWindows() {
    return HaveXvfb() || std::getenv("DISPLAY") != nullptr;
}

struct Average {
    double r = 0, g = 0, b = 0;
};

Average Region(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    Average a;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const std::uint8_t* p = image.At(x, y);
            a.r += p[0], a.g += p[1], a.b += p[2];
        }
    a.r /= n, a.g /= n, a.b /= n;
    return a;
}

TEST(RenderSmokeTest, TheDemoSceneDrawsASkyAStreetAndTheHud) {
    if (!CanShowWindows())
        GTEST_SKIP() << "no display and no xvfb-run";
    const auto path = std::filesystem::temp_directory_path() / "ff-render-smoke.png";
    std::filesystem::remove(path);
    const ProcessResult run =
        Shell(WithDisplay("--scene 0_RenderDemo --frames 3 --screenshot " + path.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Result<RgbaImage> image = PngReader::Read(path);
    ASSERT_TRUE(image) << image.error();
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // Far more than a handful of colours: lit, fogged solids and anti-aliased text.
    std::vector<bool> seen(1 << 15);
    int distinct = 0;
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        const int key =
            (image->pixels[i] >> 3) << 10 | (image->pixels[i + 1] >> 3) << 5 | image->pixels[i + 2] >> 3;
        if (!seen[key])
            seen[key] = true, ++distinct;
    }
    EXPECT_GT(distinct, 500);

    // The sky down the street (top centre, below the pause button) is warm and bright; the
    // street in front of the player is darker; the punch button (bottom right) is pink.
    const Average sky = Region(*image, 560, 90, 600, 110);
    const Average street = Region(*image, 300, 620, 400, 700);
    const Average punch = Region(*image, 1060, 610, 1100, 620);
    EXPECT_GT(sky.r + sky.g + sky.b, street.r + street.g + street.b + 60);
    EXPECT_GT(sky.r, sky.b) << "a dusk horizon";
    EXPECT_GT(punch.r, punch.g + 60) << "the punch button";
    std::filesystem::remove(path);
}

// The first level's tile shows its stage's picture: the tile's picture area has the picture's
// colours, not the flat white it falls back to when the file cannot be read.
TEST(RenderSmokeTest, TheFirstLevelTileShowsItsStagesPicture) {
    if (!CanShowWindows())
        GTEST_SKIP() << "no display and no xvfb-run";
    const Result<RgbaImage> picture =
        PngReader::Read(std::filesystem::path(FISTFALL_CONTENT_DIR) / "assets/pictures/level01.png");
    ASSERT_TRUE(picture) << picture.error();
    const auto path = std::filesystem::temp_directory_path() / "ff-level-tiles.png";
    std::filesystem::remove(path);
    const ProcessResult run =
        Shell(WithDisplay("--scene 3_LevelSelection --frames 90 --screenshot " + path.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Result<RgbaImage> image = PngReader::Read(path);
    ASSERT_TRUE(image) << image.error();
    // Well inside the picture of the first tile, once the strip has scrolled into place.
    const Average shown = Region(*image, 80, 300, 210, 370);
    const Average expected = Region(*picture, 10, 6, picture->width - 10, picture->height - 6);
    EXPECT_LT(shown.r + shown.g + shown.b, 600) << "the flat fallback, not the picture";
    EXPECT_NEAR(shown.r, expected.r, 30);
    EXPECT_NEAR(shown.g, expected.g, 30);
    EXPECT_NEAR(shown.b, expected.b, 30);
    std::filesystem::remove(path);
}

TEST(RenderSmokeTest, TheDriverTakesScreenshotsOnlyWithAWindow) {
    const ProcessResult headless = Shell(std::string("echo 'screenshot /tmp/x.png' | ") + FISTFALL_BINARY +
                                         " --headless --drive --prefs :memory:");
    EXPECT_NE(headless.output.find("\"ok\":false"), std::string::npos) << headless.output;
    EXPECT_NE(headless.output.find("needs a window"), std::string::npos) << headless.output;

    if (!CanShowWindows())
        GTEST_SKIP() << "no display and no xvfb-run";
    const auto path = std::filesystem::temp_directory_path() / "ff-driver-shot.png";
    const ProcessResult windowed = Shell("printf 'scene 0_RenderDemo\\nstep 1\\nscreenshot " + path.string() +
                                         "\\n' | " + WithDisplay("--drive"));
    EXPECT_NE(windowed.output.find("\"ok\":true,\"height\":720"), std::string::npos) << windowed.output;
    const Result<RgbaImage> image = PngReader::Read(path);
    EXPECT_TRUE(image) << image.error();
    std::filesystem::remove(path);
}

TEST(RenderSmokeTest, AScreenshotThatCannotBeWrittenSaysWhy) {
    if (!CanShowWindows())
        GTEST_SKIP() << "no display and no xvfb-run";
    const ProcessResult run =
        Shell(WithDisplay("--scene 0_Sandbox --frames 2 --screenshot /nonexistent/fistfall/shot.png"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(
                  "fistfall: the screenshot was not saved: cannot open /nonexistent/fistfall/shot.png for "
                  "writing (No such file or directory)"),
              std::string::npos)
        << run.output;
}

TEST(RenderSmokeTest, WithoutADisplayTheGameSaysHowToWatchTheHeadlessDemo) {
    const ProcessResult run = Shell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") +
                                    FISTFALL_BINARY + " --prefs :memory: --frames 1");
    EXPECT_EQ(run.exitCode, LiveLoop::kNoDisplayExitCode) << run.output;
    EXPECT_NE(run.output.find(LiveLoop::kNoDisplayMessage), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ff

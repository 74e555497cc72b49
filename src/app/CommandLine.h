#pragma once
// The program's options. Unknown options and bad values are errors, reported in one line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ff {

struct CommandLine {
    bool headless = false;
    bool drive = false;
    bool log = false;
    bool help = false;
    bool checkContent = false;
    bool stagePictures = false;  // draw the level selection's pictures of the stages
    bool autoplay = false;       // the game plays itself
    int level = 0;               // with --autoplay: the level to play (1-based); 0: none chosen
    std::string prefsPath;       // empty: the default location; ":memory:" keeps nothing
    std::string contentDir;
    std::string scene;           // the first scene, when not the main menu
    long frames = -1;            // stop after this many frames
    std::string screenshotPath;  // with a window: write the last frame here as PNG
    std::uint64_t seed = 1;

    // The parsed options, or the error text.
    static CommandLine Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace ff

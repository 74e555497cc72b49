/*
 * Turns the program's arguments into a CommandLine value or an error text, and holds the help
 * text. Parse walks the arguments once, stops at the first error, and checks which options go
 * together only after the loop, so their order on the command line does not matter for those
 * checks. The caller must pass error in empty, because it is tested after each argument, and must
 * look at it before using the result: a failed parse still returns the options filled in so far.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace ff {
namespace {

// True only if the whole text is a number that fits T. For "12x" from_chars reads 12 and stops at
// the x, so the end check fails, yet out already holds 12; callers must not use out after a false
// result. Empty text and overflow are reported through error.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: fistfall [options]\n"
           "  --headless         run without a window or sound device\n"
           "  --drive            read automation commands on stdin (see docs/driver.md)\n"
           "  --prefs PATH       the preference database (default: $XDG_DATA_HOME/fistfall/prefs.db);\n"
           "                     :memory: keeps nothing\n"
           "  --content DIR      the content folder\n"
           "  --scene NAME       start in this scene instead of the main menu\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot PATH  with a window: after the last frame, write it to PATH as PNG\n"
           "  --seed N           seed of the random generator (default 1)\n"
           "  --log              print the debug log to stderr\n"
           "  --autoplay         the game plays itself: from the main menu, or with --level N from\n"
           "                     that level; headless, it plays level N, prints the result and\n"
           "                     exits 0 on a win, 1 on a loss\n"
           "  --level N          the level --autoplay plays (1 to the number of levels)\n"
           "  --check-content    load every scene and template, print each problem, and exit\n"
           "  --stage-pictures   with a window: draw each level's stage from its start and write the\n"
           "                     level selection's pictures (assets/pictures in the content folder)\n"
           "  --help             this text\n"
           "exits 4 when the player's progress could not be saved, even after a last try at exit\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--scene --log" names a scene
        // "--log". Advancing i makes the loop skip the value, while arg stays bound to the option
        // itself and can still be named in messages.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--drive")
            options.drive = true;
        else if (arg == "--log")
            options.log = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--check-content")
            options.checkContent = true;
        else if (arg == "--stage-pictures")
            options.stagePictures = true;
        else if (arg == "--autoplay")
            options.autoplay = true;
        else if (arg == "--level") {
            // A missing value gives an empty v, so the message set by value stays. Zero is refused
            // because a level of 0 stands for "not given" in the checks below.
            if (auto v = value("a level number"); v && (!ParseNumber(*v, options.level) || options.level < 1))
                error = "--level needs a level number of at least 1, not \"" + *v + "\"";
        } else if (arg == "--prefs") {
            // An empty value would otherwise read as "not given" and open the player's own store.
            if (auto v = value("a path"); v && v->empty())
                error = "--prefs needs a path, not an empty one";
            else if (v)
                options.prefsPath = *v;
        } else if (arg == "--content") {
            if (auto v = value("a folder"); v && v->empty())
                error = "--content needs a folder, not an empty one";
            else if (v)
                options.contentDir = *v;
        } else if (arg == "--scene") {
            if (auto v = value("a scene name"))
                options.scene = *v;
        } else if (arg == "--screenshot") {
            if (auto v = value("a file path"))
                options.screenshotPath = *v;
        } else if (arg == "--frames") {
            // A negative count would mean no limit in RunHeadless, so it is refused; 0 is accepted
            // and runs no frames there.
            if (auto v = value("a number of frames");
                v && (!ParseNumber(*v, options.frames) || options.frames < 0))
                error = "--frames needs a whole number of at least 0, not \"" + *v + "\"";
        } else if (arg == "--seed") {
            if (auto v = value("a number"); v && !ParseNumber(*v, options.seed))
                error = "--seed needs a whole number, not \"" + *v + "\"";
        } else {
            error = "unknown option \"" + arg + "\"";
        }
        // Stopping here keeps a later argument from overwriting the first message.
        if (!error.empty())
            return options;
    }
    // These checks form one chain, so a command line that breaks several rules reports only the
    // first. With "--headless --autoplay --drive" and no level, the message is the one about
    // --drive.
    if (options.headless && !options.screenshotPath.empty())
        error = "--screenshot needs a window; leave out --headless";
    else if (options.headless && options.stagePictures)
        error = "--stage-pictures needs a window; leave out --headless";
    else if (options.level != 0 && !options.autoplay)
        error = "--level goes with --autoplay";
    else if (options.autoplay && options.drive)
        error = "--autoplay does not go with --drive; use the driver's autoplay command";
    else if (options.autoplay && options.headless && options.level == 0)
        error = "--headless --autoplay needs --level N";
    return options;
}

}  // namespace ff

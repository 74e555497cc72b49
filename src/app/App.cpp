#include "app/App.h"

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "app/LiveControls.h"
#include "app/LiveLoop.h"
#include "app/StagePictures.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayRun.h"
#include "core/Helper.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ExternalLink.h"
#include "platform/time/DeviceClock.h"

namespace ff {
namespace {

constexpr std::string_view kSandboxScene = "0_Sandbox";
// Driver runs start from a fixed device moment so that the same commands give the same answers.
constexpr std::string_view kDriverStartMoment = "2026-01-01T12:00:00";
// A run whose last changes to the player's progress never reached the disk.
constexpr int kSaveFailedExitCode = 4;

std::unique_ptr<PreferenceStore> OpenPrefs(const CommandLine& options, std::string& error) {
    if (options.prefsPath == ":memory:")
        return PreferenceStore::InMemory();
    // A level played headless for its result leaves stored progress alone unless told where to keep it.
    if (options.prefsPath.empty() && options.autoplay && options.headless)
        return PreferenceStore::InMemory();
    auto opened = PreferenceStore::Open(options.prefsPath.empty() ? PreferenceStore::DefaultPath()
                                                                  : std::filesystem::path(options.prefsPath));
    if (!opened) {
        error = opened.error();
        return nullptr;
    }
    if (!opened->notice.empty())
        std::cerr << "fistfall: " << opened->notice << '\n';
    return std::move(opened->store);
}

std::string FirstScene(const CommandLine& options, Engine& engine) {
    if (!options.scene.empty())
        return options.scene;
    if (engine.scenes().SceneExists(Helper::Scenes::MainMenu))
        return std::string(Helper::Scenes::MainMenu);
    return std::string(kSandboxScene);
}

// The game without a window: frames at the pace of real time until it quits or `frames` ran.
int RunHeadless(Engine& engine, long frames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; (frames < 0 || frame < frames) && !engine.quitRequested(); ++frame) {
        std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
        const auto now = Clock::now();
        engine.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return 0;
}

// The chosen level must be one the level scene holds.
bool LevelExists(const CommandLine& options, Engine& engine) {
    if (options.level == 0)
        return true;
    const int levels = AutoplayRun::LevelCount(engine);
    if (options.level <= levels)
        return true;
    std::cerr << "fistfall: --level must be from 1 to " << levels << ", not " << options.level << '\n';
    return false;
}

// Plays the level without a window and prints its one-line result: 0 for a win, 1 for a loss.
int RunHeadlessAutoplay(Engine& engine, int level) {
    if (Status prepared = AutoplayRun::Prepare(engine, level); !prepared) {
        std::cerr << "fistfall: cannot start: " << prepared.error() << '\n';
        return 1;
    }
    const AutoplayResult result = AutoplayRun::Play(engine, level);
    std::cout << result.Line() << '\n';
    return result.won ? 0 : 1;
}

int OpenWindow(LiveLoop& live) {
    std::string error;
    switch (live.Open(Window::Options{}, error)) {
        case LiveLoop::OpenResult::Opened:
            return 0;
        case LiveLoop::OpenResult::NoDisplay:
            std::cerr << LiveLoop::kNoDisplayMessage << '\n';
            return LiveLoop::kNoDisplayExitCode;
        case LiveLoop::OpenResult::Failed:
            break;
    }
    std::cerr << "fistfall: cannot open the window: " << error << '\n';
    return 1;
}

// The game as the options ask for it, once its content and preferences are in place.
int RunGame(const CommandLine& options, Engine& engine) {
    if (!LevelExists(options, engine))
        return 2;
    if (options.autoplay && options.headless)
        return RunHeadlessAutoplay(engine, options.level);

    std::unique_ptr<LiveLoop> live;
    std::unique_ptr<LiveControls> controls;
    if (!options.headless) {
        live = std::make_unique<LiveLoop>(engine);
        if (const int code = OpenWindow(*live); code != 0)
            return code;
        controls = std::make_unique<LiveControls>(engine, *live);
    }
    if (options.drive) {
        DeviceClock::SetOverride(*DeviceClock::ParseIso(kDriverStartMoment));
        // A driven run records the links it would open rather than starting a browser.
        ExternalLink::SetOpener([](const std::string& url) {
            Log::Write("open link " + url);
            return true;
        });
        Driver driver(engine);
        if (live)
            live->AddDriverCommands(driver);
        else
            LiveLoop::AddHeadlessDriverCommands(driver);
        driver.Run(std::cin, std::cout);
        return 0;
    }
    if (options.autoplay)
        Autoplay::Attach(engine).SetEnabled(true);
    const std::string first = FirstScene(options, engine);
    Status loaded = options.level != 0 ? AutoplayRun::Prepare(engine, options.level)
                                       : engine.scenes().LoadSceneNow(first);
    if (!loaded) {
        std::cerr << "fistfall: cannot start: " << loaded.error() << '\n';
        return 1;
    }
    if (live)
        return live->Run(options.frames, options.screenshotPath);
    return RunHeadless(engine, options.frames);
}

// Progress the frames could not save gets one more try; if that fails too, the player is told and
// the exit code says so, whatever the run itself returned.
int SaveBeforeExit(Engine& engine, int code) {
    PreferenceStore& prefs = engine.prefs();
    if (prefs.Commit())
        return code;
    std::cerr << "fistfall: progress could not be saved to " << prefs.Path().string() << " ("
              << prefs.saveError() << ")\n";
    return kSaveFailedExitCode;
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::string error;
    const CommandLine options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::cerr << "fistfall: " << error << " (see fistfall --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.log)
        Log::AddSink([](std::string_view line) { std::cerr << line << '\n'; });

    Engine::Options engineOptions;
    if (!options.contentDir.empty())
        engineOptions.contentRoot = options.contentDir;
    engineOptions.seed = options.seed;
    if (options.stagePictures)
        return WriteStagePictures(engineOptions, std::cout);
    Engine engine(engineOptions);
    // A window comes with a sound device; headless runs mix to the null output.
    AddEngineSystems(engine, options.headless || options.checkContent ? nullptr : AudioSystem::OpenDevice());

    if (Status folder = engine.content().CheckFolder(); !folder && !options.checkContent) {
        std::cerr << "fistfall: " << folder.error() << '\n';
        return 1;
    }
    if (options.checkContent) {
        std::vector<std::string> unplaced;
        const int problems = CheckContent(engine, std::cout, {}, &unplaced);
        std::cout << (problems == 0 ? "content is sound\n" : std::to_string(problems) + " problems found\n");
        // A note, not a problem: code may add these at run time; any other is a candidate for removal.
        if (!unplaced.empty()) {
            std::cout << "component types no scene or template places:";
            for (const std::string& name : unplaced) std::cout << ' ' << name;
            std::cout << '\n';
        }
        return problems == 0 ? 0 : 1;
    }
    auto prefs = OpenPrefs(options, error);
    if (!prefs) {
        std::cerr << "fistfall: " << error << '\n';
        return 1;
    }
    engine.SetPrefs(std::move(prefs));
    return SaveBeforeExit(engine, RunGame(options, engine));
}

}  // namespace ff
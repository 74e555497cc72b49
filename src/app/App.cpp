#include "app/App.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/Driver.h"
#include "core/Helper.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/DeviceClock.h"

namespace ff {
namespace {

constexpr std::string_view kSandboxScene = "0_Sandbox";
// Driver runs start from a fixed device moment so that the same commands give the same answers.
constexpr std::string_view kDriverStartMoment = "2026-01-01T12:00:00";

std::unique_ptr<PreferenceStore> OpenPrefs(const CommandLine& options, std::string& error) {
    if (options.prefsPath == ":memory:") return PreferenceStore::InMemory();
    auto opened = PreferenceStore::Open(options.prefsPath.empty() ? PreferenceStore::DefaultPath() : std::filesystem::path(options.prefsPath));
    if (!opened.notice.empty()) std::cerr << "fistfall: " << opened.notice << '\n';
    if (!opened.store) error = opened.error;
    return std::move(opened.store);
}

std::string FirstScene(const CommandLine& options, Engine& engine) {
    if (!options.scene.empty()) return options.scene;
    if (engine.scenes().SceneExists(Helper::Scenes::MainMenu)) return std::string(Helper::Scenes::MainMenu);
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
    if (options.log) Log::AddSink([](std::string_view line) { std::cerr << line << '\n'; });

    Engine::Options engineOptions;
    if (!options.contentDir.empty()) engineOptions.contentRoot = options.contentDir;
    engineOptions.seed = options.seed;
    Engine engine(engineOptions);
    engine.AddSystem<Input>();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AnimationSystem>();
    engine.AddSystem<ParticleSimulation>();

    if (options.checkContent) {
        const int problems = CheckContent(engine, std::cout);
        std::cout << (problems == 0 ? "content is sound\n" : std::to_string(problems) + " problems found\n");
        return problems == 0 ? 0 : 1;
    }
    auto prefs = OpenPrefs(options, error);
    if (!prefs) {
        std::cerr << "fistfall: " << error << '\n';
        return 1;
    }
    engine.SetPrefs(std::move(prefs));

    if (options.drive) {
        DeviceClock::SetOverride(*DeviceClock::ParseIso(kDriverStartMoment));
        Driver driver(engine);
        driver.Run(std::cin, std::cout);
        return 0;
    }
    if (!options.headless)
        std::cerr << "fistfall: this build has no window yet; running the game headless (--headless --log shows it)\n";
    const std::string first = FirstScene(options, engine);
    if (auto loadError = engine.scenes().LoadSceneNow(first)) {
        std::cerr << "fistfall: cannot start: " << *loadError << '\n';
        return 1;
    }
    return RunHeadless(engine, options.frames >= 0 ? options.frames : (options.headless ? -1 : 600));
}

}  // namespace ff

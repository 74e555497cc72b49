// Loading a large scene file: 5,000 objects with transforms, components and references, written
// once into a temporary content folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

namespace fs = std::filesystem;
constexpr int kObjects = 5000;

// 500 groups of a parent with nine children; every child has a label, every parent an image and
// a button whose hook refers to a label in its group.
const fs::path& ContentFolder() {
    static const fs::path folder = [] {
        const fs::path root =
            fs::temp_directory_path() / ("fistfall-bench-content-" + std::to_string(getpid()));
        fs::create_directories(root / "scenes");
        std::ofstream out(root / "scenes" / "Big.scene.json");
        out << "// generated\n{\"objects\": [\n";
        for (int group = 0; group < kObjects / 10; ++group) {
            const std::string name = "Group" + std::to_string(group);
            out << (group ? ",\n" : "") << "{\"name\": \"" << name << "\", \"transform\": {\"position\": ["
                << group << ", 0, 1], \"rotation\": [0, " << group % 360 << ", 0]}, \"components\": ["
                << "{\"type\": \"Image\", \"color\": \"#336699\", \"fillAmount\": 0.5},"
                << "{\"type\": \"Button\", \"onClick\": [{\"target\": \"/" << name
                << "/Item0\", \"call\": \"SetActive\", \"arg\": true}]}], \"children\": [";
            for (int item = 0; item < 9; ++item)
                out << (item ? "," : "") << "{\"name\": \"Item" << item
                    << "\", \"active\": " << (item % 3 ? "true" : "false")
                    << ", \"transform\": {\"position\": [0, " << item << ", 0], \"scale\": [1, 1, 1]},"
                    << " \"components\": [{\"type\": \"Text\", \"text\": \"item " << item
                    << "\", \"fontSize\": 24}]}";
            out << "]}";
        }
        out << "\n]}\n";
        return root;
    }();
    // The folder goes when the program ends.
    static const struct Cleanup {
        ~Cleanup() { fs::remove_all(folder); }
    } cleanup;
    return folder;
}

// Reading, parsing and building the staged scene, with nothing cached; freeing it is not counted.
void BM_BuildSceneFile(benchmark::State& state) {
    Engine engine(Engine::Options{.contentRoot = ContentFolder()});
    for (auto _ : state) {
        auto content = std::make_unique<ContentLibrary>(ContentFolder());
        auto scene = content->BuildScene("Big");
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        content.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
}

// The whole load as the game does it: build, then go live (creation and activation).
void BM_LoadSceneNow(benchmark::State& state) {
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();
        engine = std::make_unique<Engine>(Engine::Options{.contentRoot = ContentFolder()});
        state.ResumeTiming();
        if (!engine->scenes().LoadSceneNow("Big"))
            state.SkipWithError("the scene did not load");
    }
    engine.reset();
    state.counters["objects"] = kObjects;
}

BENCHMARK(BM_BuildSceneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneNow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ff

/*
 * Times a preference store's integer reads, for a key that exists and one that does not, and its
 * commits, with ten changed keys and with none. Each case builds its own seeded store in a
 * temporary folder, gives up with an error if the store did not open, and only then enters the
 * timed loop. The folder is deleted when the case ends.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a scratch folder on the temp disk, with some keys so lookups are not in a trivial table.
class ScratchStore {
public:
    explicit ScratchStore(ff::PreferenceSync sync) {
        // mkdtemp replaces the six X's in place, so the path has to sit in a writable string.
        std::string pattern = (fs::temp_directory_path() / "fistfall-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _dir = pattern;
        ff::Result<ff::PreferenceStore::Opened> result = ff::PreferenceStore::Open(_dir / "prefs.db", sync);
        // On failure store stays null, which each benchmark checks before using it.
        if (!result)
            return;
        store = std::move(result->store);
        for (int i = 0; i < 200; ++i) store->SetInt("level." + std::to_string(i) + ".stars", i % 4);
        store->SetInt("player.coins", 1250);
        // Commits the seed values so that none are still pending when a timed loop starts;
        // BM_CommitNothingChanged depends on this.
        store->Commit();
    }
    ~ScratchStore() {
        // The store goes first, so it is closed before its folder is removed. The error_code
        // overload reports a failed removal without throwing out of the destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    std::unique_ptr<ff::PreferenceStore> store;

private:
    fs::path _dir;
};

void BM_GetIntExistingKey(benchmark::State& state) {
    ScratchStore scratch(ff::PreferenceSync::Full);
    if (!scratch.store)
        return state.SkipWithError("could not open the store");
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store->GetInt("player.coins"));
}
BENCHMARK(BM_GetIntExistingKey);

void BM_GetIntAbsentKey(benchmark::State& state) {
    ScratchStore scratch(ff::PreferenceSync::Full);
    if (!scratch.store)
        return state.SkipWithError("could not open the store");
    // The constructor never writes this key, so each lookup is a miss.
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store->GetInt("player.never.written"));
}
BENCHMARK(BM_GetIntAbsentKey);

// Ten keys with new values each frame, then the end-of-frame commit. Wall time counts: the frame waits
// for the disk sync, which costs little CPU.
void BM_CommitTenChangedKeys(benchmark::State& state, ff::PreferenceSync sync) {
    ScratchStore scratch(sync);
    if (!scratch.store)
        return state.SkipWithError("could not open the store");
    // Key names are built ahead so that string building stays out of the timing.
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back("stats.combo." + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Frame 1 writes 10 to 19 and frame 2 writes 20 to 29, so no key repeats its previous
        // value and every commit has ten real changes.
        for (int i = 0; i < 10; ++i) scratch.store->SetInt(keys[i], frame * 10 + i);
        if (!scratch.store->Commit())
            return state.SkipWithError("commit failed");
    }
    // Checks the last key of the last frame: after 3 frames it must hold 39.
    if (scratch.store->GetInt(keys[9]) != frame * 10 + 9)
        state.SkipWithError("the last frame was not kept");
}
// The two captures differ only in sync mode, so comparing them shows what the mode costs.
BENCHMARK_CAPTURE(BM_CommitTenChangedKeys, syncFull, ff::PreferenceSync::Full)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CommitTenChangedKeys, syncNormal, ff::PreferenceSync::Normal)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CommitNothingChanged(benchmark::State& state) {
    ScratchStore scratch(ff::PreferenceSync::Full);
    if (!scratch.store)
        return state.SkipWithError("could not open the store");
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store->Commit());
}
BENCHMARK(BM_CommitNothingChanged);

}  // namespace

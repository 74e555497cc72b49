// The real program: its command line, and a short driver session through its standard input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

using Result = testing::CommandResult;

// Runs the program with `arguments`, feeding `input` to its standard input.
Result RunProgram(const std::string& arguments, const std::string& input, bool withStderr = false) {
    // The process id keeps test processes that run side by side off each other's script. Runs
    // within one process share the name, which works because each run removes its file before the
    // next one starts.
    const fs::path script =
        fs::temp_directory_path() / ("fistfall-binary-" + std::to_string(getpid()) + ".txt");
    {
        // The inner block closes the stream, so the whole text is on disk before the program reads
        // it.
        std::ofstream file(script);
        file << input;
    }
    // Stderr is either merged into the output or dropped, so a test that compares the output
    // exactly knows which streams it is looking at.
    const Result result = testing::RunCommand(testing::GameCommand(arguments) + " < '" + script.string() +
                                              "'" + (withStderr ? " 2>&1" : " 2>/dev/null"));
    fs::remove(script);
    return result;
}

// With the store in memory, one run's preferences can't show up in the next.
constexpr const char* kDrive = "--headless --drive --prefs :memory:";

TEST(Binary, DrivesTheSandboxThroughStandardInput) {
    // Seven lines go in and five answers come out: the blank line gets none, the unknown command
    // gets an error without ending the session, and `step` comes after `quit`, so it is not
    // answered. The first answer's time is one frame of 1/60 s.
    const Result r = RunProgram(kDrive,
                                "scene 0_Sandbox\n"
                                "click /Canvas/PlusButton\n"
                                "get /Canvas/CountLabel:Text text\n"
                                "\n"
                                "bogus\n"
                                "quit\n"
                                "step\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(
        r.output,
        "{\"ok\":true,\"frame\":1,\"realTime\":0.016666667,\"scene\":\"0_Sandbox\",\"time\":0.016666667}\n"
        "{\"ok\":true}\n"
        "{\"ok\":true,\"value\":\"1\"}\n"
        "{\"ok\":false,\"error\":\"unknown command \\\"bogus\\\"\"}\n"
        "{\"ok\":true}\n");
}

TEST(Binary, TheSameSeedAndCommandsGiveTheSameAnswers) {
    const std::string script =
        "scene 0_Sandbox\n"
        "call @SandboxCounter StartTicking 0.25\n"
        "call @SandboxCounter StartCountdown\n"
        "call @SandboxSpawner SpawnOne\n"
        "key tap Space\n"
        "wait 1.5\n"
        "get @SandboxCounter count\n"
        "get /CrateA transform.rotation\n"
        "prefs set Best int 12\n"
        "prefs dump\n"
        "tree\n"
        "log\n";
    // Two separate processes, so nothing can carry over in memory from the first run to the
    // second.
    const Result first = RunProgram(std::string(kDrive) + " --seed 7", script);
    const Result second = RunProgram(std::string(kDrive) + " --seed 7", script);
    EXPECT_EQ(first.exitCode, 0);
    // Two empty outputs would also be equal, so that case is ruled out before the comparison.
    ASSERT_FALSE(first.output.empty());
    EXPECT_EQ(first.output, second.output);
    // Ticking each 0.25 s through a wait of 1.5 s gives 1.5 / 0.25 = 6. Looking in the first
    // output is enough, as the second is the same text.
    EXPECT_NE(first.output.find("{\"ok\":true,\"value\":6}"), std::string::npos) << first.output;
}

TEST(Binary, AnUnknownOptionExitsWithCodeTwoAndOneLine) {
    // Stderr is merged in, so the exact comparison below also shows that nothing else was printed
    // on either stream.
    const Result r = RunProgram("--headless --frobnicate", "", /*withStderr=*/true);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "fistfall: unknown option \"--frobnicate\" (see fistfall --help)\n");
}

TEST(Binary, AnOptionWithoutItsValueIsAnError) {
    const Result missing = RunProgram("--seed", "", true);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.output, "fistfall: --seed needs a number (see fistfall --help)\n");
    // The "-4" has to be read as the value of `--frames` and refused as such, not taken for
    // another option.
    const Result bad = RunProgram("--frames -4", "", true);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.output,
              "fistfall: --frames needs a whole number of at least 0, not \"-4\" (see fistfall --help)\n");
}

// A command line that must be refused. `name` becomes part of the test's name, so it has to be
// unique among the cases and made of letters and digits.
struct RefusedRun {
    const char* name;
    const char* arguments;
    int exitCode;
    const char* message;  // in the one line on stderr
};

// GoogleTest finds this overload by the argument's namespace and shows the command line when a
// case fails, in place of the struct's raw bytes.
void PrintTo(const RefusedRun& run, std::ostream* os) {
    *os << run.arguments;
}

class RefusedRuns : public ::testing::TestWithParam<RefusedRun> {};

// Each of these once did something else than it was asked: said "content is sound", played with
// no levels, opened the player's own store, or wrote SQLite's files beside a device.
TEST_P(RefusedRuns, ExitWithTheirCodeAndSayWhy) {
    // The `quit` ends the session at once if a run that should be refused starts driving after
    // all; the exit code then gives it away.
    const Result r = RunProgram(GetParam().arguments, "quit\n", /*withStderr=*/true);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
    EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
    // A refused check must not print the verdict of a passed one as well, whatever its exit code.
    EXPECT_EQ(r.output.find("content is sound"), std::string::npos) << r.output;
}

// Code 2 goes with a value that is wrong on the command line itself, code 1 with a path that turns
// out to be unusable. The shell turns the `''` of EmptyStorePath into an empty argument.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedRuns,
    ::testing::Values(
        RefusedRun{"CheckWithoutContent", "--check-content --content /nonexistent/fistfall", 1,
                   "the content folder \"/nonexistent/fistfall\" does not exist"},
        RefusedRun{"CheckOfAFolderWithoutScenes", "--check-content --content /", 1, "holds no scenes"},
        RefusedRun{"AutoplayWithoutContent",
                   "--headless --autoplay --level 1 --content /nonexistent/fistfall", 1, "does not exist"},
        RefusedRun{"DriveWithoutContent",
                   "--headless --drive --prefs :memory: --content /nonexistent/fistfall", 1,
                   "does not exist"},
        RefusedRun{"EmptyStorePath", "--headless --drive --prefs ''", 2,
                   "--prefs needs a path, not an empty one"},
        RefusedRun{"StoreOnADevice", "--headless --drive --prefs /dev/null", 1,
                   "/dev/null is not a regular file"}),
    [](const auto& run) { return std::string(run.param.name); });

TEST(Binary, AStoreRefusedOnADeviceLeavesNoFilesBesideIt) {
    // The answer is not looked at here; the test is about the files that opening a store could
    // leave next to the device.
    RunProgram("--headless --drive --prefs /dev/full", "quit\n");
    for (const char* sibling : {"/dev/full.lock", "/dev/full-journal", "/dev/full-wal"})
        EXPECT_FALSE(fs::exists(sibling)) << sibling;
}

// A store on a full disk, made by a file size limit for the game alone (the signal it raises
// ignored, so writes fail as on a full disk).
TEST(Binary, ProgressThatCannotBeSavedIsRetriedAtQuitAndFailsTheExitCode) {
    const fs::path store = fs::temp_directory_path() / ("fistfall-full-" + std::to_string(getpid()) + ".db");
    // This run has no size limit, so the store already exists when the limited run opens it, and
    // what fails there is saving the large note.
    ASSERT_EQ(
        RunProgram("--headless --drive --prefs '" + store.string() + "'", "prefs set coins int 5\nquit\n")
            .exitCode,
        0);
    const fs::path script = store.string() + ".txt";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the shell opens it.
    std::ofstream(script) << "prefs set note text " << std::string(400000, 'x') << "\nquit\n";
    // The ignored signal and the limit are set in the shell and inherited by the game. Shells
    // count `ulimit -f` in blocks of 512 or 1024 bytes, so 200 blocks are at most 204,800 bytes,
    // well short of the note's 400,000.
    const Result r =
        testing::RunCommand("trap '' XFSZ; ulimit -f 200; " +
                            testing::GameCommand("--headless --drive --prefs '" + store.string() + "'") +
                            " < '" + script.string() + "' 2>&1");
    // Clean-up comes before the expectations, and removing a file that was never made is no error,
    // so neither outcome leaves files behind.
    for (const char* suffix : {"", "-wal", "-shm", ".lock", ".txt"}) fs::remove(store.string() + suffix);
    // Messages are cut to 300 characters because the output might repeat the very long note.
    EXPECT_EQ(r.exitCode, 4) << r.output.substr(0, 300);
    EXPECT_NE(r.output.find("{\"ok\":false,\"error\":\"kept in memory but not saved: "), std::string::npos)
        << r.output.substr(0, 300);
    // The failure is told twice: once in the answer to the command, which keeps the value in
    // memory, and once more when quitting cannot save it either.
    EXPECT_NE(r.output.find("fistfall: progress could not be saved to " + store.string()), std::string::npos)
        << r.output.substr(0, 300);
}

TEST(Binary, HelpPrintsTheOptions) {
    const Result r = RunProgram("--help", "");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.output.starts_with("usage: fistfall [options]\n")) << r.output;
    for (const char* option : {"--headless", "--drive", "--prefs", "--seed", "--check-content"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace ff

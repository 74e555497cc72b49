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
    const fs::path script =
        fs::temp_directory_path() / ("fistfall-binary-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream file(script);
        file << input;
    }
    const Result result = testing::RunCommand(testing::GameCommand(arguments) + " < '" + script.string() + "'" +
                                              (withStderr ? " 2>&1" : " 2>/dev/null"));
    fs::remove(script);
    return result;
}

constexpr const char* kDrive = "--headless --drive --prefs :memory:";

TEST(Binary, DrivesTheSandboxThroughStandardInput) {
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
    const Result first = RunProgram(std::string(kDrive) + " --seed 7", script);
    const Result second = RunProgram(std::string(kDrive) + " --seed 7", script);
    EXPECT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.output.empty());
    EXPECT_EQ(first.output, second.output);
    EXPECT_NE(first.output.find("{\"ok\":true,\"value\":6}"), std::string::npos) << first.output;
}

TEST(Binary, AnUnknownOptionExitsWithCodeTwoAndOneLine) {
    const Result r = RunProgram("--headless --frobnicate", "", /*withStderr=*/true);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "fistfall: unknown option \"--frobnicate\" (see fistfall --help)\n");
}

TEST(Binary, AnOptionWithoutItsValueIsAnError) {
    const Result missing = RunProgram("--seed", "", true);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.output, "fistfall: --seed needs a number (see fistfall --help)\n");
    const Result bad = RunProgram("--frames -4", "", true);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.output,
              "fistfall: --frames needs a whole number of at least 0, not \"-4\" (see fistfall --help)\n");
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

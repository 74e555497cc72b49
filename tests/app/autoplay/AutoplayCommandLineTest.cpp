// Asking for autoplay on the command line and through the driver: the options it takes, the
// errors for the ones it does not, the one-line result of a headless level, and the driver's
// `autoplay` command pressing the briefing's start button of the real level scene.
#include <gtest/gtest.h>

#include <regex>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/CaseName.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "support/RunCommand.h"

namespace ff {
namespace {

// Checks the ways of asking for autoplay at three depths: parsing arguments in the test's own
// process, running the built program through a shell, and sending text commands to a Driver. The
// option table compares the exact error text and, for accepted lines, that autoplay is on. The
// program runs are judged by their combined output and exit code, and the driver tests by the JSON
// answers and the state of the level scene. That scene test sets the stored level before loading
// the scene and switches autoplay on only after seeing that nothing starts by itself.
struct OptionCase {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

// Puts a space before each argument except the first, so {"--level", "3"} becomes "--level 3". The
// result serves both for failure messages and, through CaseName, as the test's name.
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) line += (line.empty() ? "" : " ") + arg;
    return line;
}

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << '"' << Joined(c.args) << '"';
}

class AutoplayOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AutoplayOptionsTest, AutoplayOptionsAreCheckedInOneLine) {
    const OptionCase c = GetParam();
    std::string error;
    const CommandLine options = CommandLine::Parse(c.args, error);
    EXPECT_EQ(error, c.error);
    // After an error only the message is checked, not the options that came back with it.
    if (c.error.empty()) {
        EXPECT_TRUE(options.autoplay);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayOptionsTest,
    ::testing::Values(OptionCase{{"--autoplay"}, ""}, OptionCase{{"--autoplay", "--level", "3"}, ""},
                      OptionCase{{"--headless", "--autoplay", "--level", "10"}, ""},
                      OptionCase{{"--level", "3"}, "--level goes with --autoplay"},
                      OptionCase{{"--autoplay", "--level", "0"},
                                 "--level needs a level number of at least 1, not \"0\""},
                      OptionCase{{"--autoplay", "--level", "two"},
                                 "--level needs a level number of at least 1, not \"two\""},
                      OptionCase{{"--autoplay", "--level"}, "--level needs a level number"},
                      OptionCase{{"--headless", "--autoplay"}, "--headless --autoplay needs --level N"},
                      OptionCase{{"--headless", "--drive", "--autoplay"},
                                 "--autoplay does not go with --drive; use the driver's autoplay command"}),
    [](const auto& option) { return CaseName(Joined(option.param.args)); });

// Can share its suite name with the table above because the cases there are registered under the
// prefix "Cases/". The 10 is the same upper limit that the program's refusal quotes below.
TEST(AutoplayOptionsTest, TheSceneKnowsHowManyLevelsThereAre) {
    Engine engine;
    EXPECT_EQ(AutoplayRun::LevelCount(engine), 10);
}

using ProgramRun = testing::CommandResult;

ProgramRun RunProgram(const std::string& arguments) {
    // Error output is merged into the captured text, and input comes from /dev/null so the program
    // cannot sit waiting for the terminal.
    return testing::RunCommand(testing::GameCommand(arguments) + " 2>&1 < /dev/null");
}

TEST(AutoplayBinaryTest, ALevelOutsideTheGameIsRefused) {
    // 11 is the first number past the last level; 99 is well outside.
    for (const char* level : {"11", "99"}) {
        const ProgramRun run = RunProgram(std::string("--headless --autoplay --level ") + level);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output, std::string("fistfall: --level must be from 1 to 10, not ") + level + "\n");
    }
}

TEST(AutoplayBinaryTest, AHeadlessLevelEndsInOneResultLineAndItsExitCode) {
    const ProgramRun run = RunProgram("--headless --autoplay --level 1 --seed 5");
    // The whole output must match, so even one extra log line fails the test. The seconds left may
    // be negative.
    const std::regex line(
        R"(level 1: (won|lost), -?\d+ s left, \d+ coins( \(stopped at the run's time limit\))?\n)");
    EXPECT_TRUE(std::regex_match(run.output, line)) << run.output;
    // Either result is accepted; what matters is that the exit code agrees with it, 0 for won and
    // 1 for lost. A refused command line gives 2 instead.
    const bool won = run.output.find(": won,") != std::string::npos;
    EXPECT_EQ(run.exitCode, won ? 0 : 1) << run.output;
}

class AutoplayDriverTest : public ::testing::Test {
protected:
    // The comma expression adds the systems before the driver is built on the engine. It relies on
    // engine being declared before driver, since members are initialised in the order of
    // declaration.
    AutoplayDriverTest() : driver((AddEngineSystems(engine), engine)) {}
    Json Send(const std::string& line) { return Json::parse(driver.Execute(line)); }
    Engine engine;
    Driver driver;
};

TEST_F(AutoplayDriverTest, TurnsOnAndOffAndRefusesOtherWords) {
    EXPECT_EQ(Send("autoplay status")["value"], false);
    EXPECT_EQ(Send("autoplay on")["value"], true);
    EXPECT_EQ(Send("autoplay status")["value"], true);
    EXPECT_EQ(Send("autoplay off")["value"], false);
    for (const char* bad : {"autoplay", "autoplay maybe"}) {
        const Json answer = Send(bad);
        EXPECT_EQ(answer["ok"], false) << bad;
        EXPECT_EQ(answer["error"], "usage: autoplay on|off|status") << bad;
    }
}

TEST_F(AutoplayDriverTest, PressesTheBriefingsStartButtonOfTheLevelScene) {
    // Stored before the scene is loaded, so the scene comes up with level 1 already chosen.
    Send("prefs set level int 1");
    ASSERT_EQ(Send("scene 5_Levels")["ok"], true);
    // A second with autoplay off shows that the briefing does not start on its own, so the later
    // start must come from the press.
    Send("wait 1");
    EXPECT_FALSE(GameManager::Instance->isGame) << "nobody pressed start yet";
    const Json on = Send("autoplay on");
    EXPECT_EQ(on["counters"]["buttonPresses"], 0);
    Send("wait 1.5");
    EXPECT_TRUE(GameManager::Instance->isGame) << "the briefing was started by a press";
    EXPECT_EQ(Send("active /Canvas/Intro")["value"], false);
    EXPECT_EQ(Send("autoplay status")["counters"]["buttonPresses"], 1);
}

}  // namespace
}  // namespace ff

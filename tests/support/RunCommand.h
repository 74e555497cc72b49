#pragma once
// Runs a shell command for the tests that drive the real program, and collects what it printed.
#include <string>

namespace ff::testing {

struct CommandResult {
    int exitCode = -1;  // -1 when it could not run or did not exit normally
    std::string output;
};

// Runs `command` through the shell and returns its standard output; append " 2>&1" to the
// command to collect standard error too.
CommandResult RunCommand(const std::string& command);

// The command line that runs the game under test with `arguments`.
std::string GameCommand(const std::string& arguments);

}  // namespace ff::testing

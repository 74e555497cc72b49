/*
 * Runs a shell command through a pipe, reading its output to the end before collecting the exit
 * status.
 */
#include "support/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>

namespace ff::testing {

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    // A shell ended by a signal gives -1, while exit 3 gives 3.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string GameCommand(const std::string& arguments) {
    return std::string("'") + FISTFALL_BINARY + "' " + arguments;
}

}  // namespace ff::testing

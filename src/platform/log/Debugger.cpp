/*
 * Detects a tracer by reading the process's own status file on Linux and raises a trap only if
 * there is one.
 */
#include "platform/log/Debugger.h"

#include <charconv>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

namespace ff {

std::optional<long> Debugger::TracerPid(std::string_view status) {
    constexpr std::string_view kKey = "TracerPid:";
    size_t at = 0;
    while (at < status.size()) {
        // The minimum turns "not found" into the text's end, so a last line without a newline is
        // still parsed.
        const size_t end = std::min(status.find('\n', at), status.size());
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kKey))
            continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long pid = -1;
        auto [last, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
        // The whole remainder must be a number: "12x" or an empty value yields nothing.
        if (error != std::errc() || last != line.data() + line.size() || pid < 0)
            return std::nullopt;
        return pid;
    }
    return std::nullopt;
}

bool Debugger::Attached() {
    std::ifstream file("/proc/self/status");
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    return TracerPid(text.str()).value_or(0) != 0;
}

bool Debugger::Break() {
    // Untraced, an unhandled SIGTRAP would end the process.
    if (!Attached())
        return false;
    std::raise(SIGTRAP);
    return true;
}

}  // namespace ff

#pragma once
// A break into an attached debugger, asked for from play (a development key). Without a debugger
// the request does nothing, so a player who presses the key by accident loses nothing.
#include <optional>
#include <string_view>

namespace ff {

class Debugger {
public:
    static bool Attached();
    // Stops in the attached debugger and returns true; returns false when none is attached.
    static bool Break();
    // The tracer's process id from the text of /proc/<pid>/status (0 when untraced), or nothing
    // when the text holds no well-formed TracerPid line.
    static std::optional<long> TracerPid(std::string_view status);
};

}  // namespace ff

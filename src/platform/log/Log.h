#pragma once
// The debug log: lines go to every attached sink. The driver and tests read them through a
// BufferSink; --log adds a sink that prints to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;
    using SinkId = int;

    static void Write(std::string_view line);
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
};

// Keeps lines until they are taken; the driver's `log` command and tests use it.
class BufferSink {
public:
    BufferSink();
    ~BufferSink();
    BufferSink(const BufferSink&) = delete;
    BufferSink& operator=(const BufferSink&) = delete;

    std::vector<std::string> Take();
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    Log::SinkId _id;
};

}  // namespace ff

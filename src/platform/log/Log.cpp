/*
 * Passes each written line to every registered sink, in the order they were added, under one lock
 * shared by all operations.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace ff {
namespace {

struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    // Built on first use, so logging works even from another file's static initialisers.
    static std::vector<SinkEntry> sinks;
    return sinks;
}

// The primary ad service's thread writes lines too; a sink may itself write a line.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

void Log::Write(std::string_view line) {
    std::lock_guard lock(SinkMutex());
    for (auto& entry : Sinks()) entry.sink(line);
}

Log::SinkId Log::AddSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    static SinkId next = 1;
    Sinks().push_back({next, std::move(sink)});
    return next++;
}

void Log::RemoveSink(SinkId id) {
    // Waits for a write in progress on another thread, so that thread is no longer inside the sink
    // once this returns.
    std::lock_guard lock(SinkMutex());
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

BufferSink::BufferSink() : _id(Log::AddSink([this](std::string_view line) { _lines.emplace_back(line); })) {}

BufferSink::~BufferSink() {
    Log::RemoveSink(_id);
}

std::vector<std::string> BufferSink::Take() {
    // The sink appends to _lines under this same lock.
    std::lock_guard lock(SinkMutex());
    return std::exchange(_lines, {});
}

}  // namespace ff

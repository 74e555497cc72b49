#include "platform/time/SequenceRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace ff {
namespace {
// Game and real time add up frame lengths in floating point; a wait of exactly N frames must not
// slip to N + 1 because of rounding.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

SequenceId SequenceRunner::Start(const Referable& owner, Sequence sequence) {
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = &owner;
    entry->lifeline = owner.lifeline();
    entry->sequence = std::move(sequence);
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    Step(started);
    return started.id;
}

void SequenceRunner::Step(Entry& entry) {
    entry.running = true;
    entry.sequence.Resume();
    entry.running = false;
    if (entry.sequence.done())
        entry.stopped = true;
    // A sequence stopped from inside its own step is destroyed only now that it has returned.
    if (entry.stopped)
        entry.sequence = Sequence();
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& e : _entries)
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            if (!e->running)
                e->sequence = Sequence();
        }
}

void SequenceRunner::StopOwnedBy(const Referable& owner) {
    for (auto& e : _entries)
        if (e->owner == &owner && !e->stopped) {
            e->stopped = true;
            if (!e->running)
                e->sequence = Sequence();
        }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped; });
}

size_t SequenceRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; }));
}

bool SequenceRunner::WaitIsOver(Entry& entry, const Sequence::Wait& wait, const Clock& clock) {
    if (clock.frameCount() <= wait.frame)
        return false;
    if (wait.kind != Sequence::Wait::Kind::Until || !wait.condition)
        return WaitIsOver(wait, clock);
    // The condition is the sequence's own code, run outside it: its failure ends that sequence only.
    try {
        return wait.condition();
    } catch (const std::exception& error) {
        Log::Write(std::string("sequence stopped by an error: ") + error.what());
    } catch (...) {
        Log::Write("sequence stopped by an unknown error");
    }
    entry.stopped = true;
    entry.sequence = Sequence();
    return false;
}

bool SequenceRunner::WaitIsOver(const Sequence::Wait& wait, const Clock& clock) {
    if (clock.frameCount() <= wait.frame)
        return false;
    switch (wait.kind) {
        case Sequence::Wait::Kind::Game:
            return clock.time() + kTimeTolerance >= wait.until;
        case Sequence::Wait::Kind::Real:
            return clock.realTime() + kTimeTolerance >= wait.until;
        case Sequence::Wait::Kind::Until:
            return !wait.condition || wait.condition();
        case Sequence::Wait::Kind::Frame:
        case Sequence::Wait::Kind::None:
            return true;
    }
    return true;
}

void SequenceRunner::ResumeDue(const Clock& clock) {
    // Sequences started during this pass have already run to their first wait; skip them.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.stopped)
            continue;
        if (!e.lifeline->alive) {
            e.stopped = true;
            e.sequence = Sequence();
            continue;
        }
        auto leaf = e.sequence.Leaf();
        if (leaf && WaitIsOver(e, leaf.promise().wait, clock))
            Step(e);
    }
    Compact();
}

void SequenceRunner::Compact() {
    std::erase_if(_entries, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace ff

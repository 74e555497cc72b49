#pragma once
// Runs the timed sequences of the live components: resumes each one whose wait has ended.
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace ff {

class Clock;

class SequenceRunner {
public:
    // Runs the sequence at once up to its first wait; it stops by itself if `owner` dies.
    SequenceId Start(const Referable& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopOwnedBy(const Referable& owner);
    bool IsRunning(SequenceId id) const;
    size_t Count() const;
    // Resumes every sequence whose wait ended by this frame (a wait never ends in the frame it began).
    void ResumeDue(const Clock& clock);

private:
    struct Entry {
        SequenceId id = 0;
        const Referable* owner = nullptr;
        std::shared_ptr<Lifeline> lifeline;
        Sequence sequence;
        bool running = false;
        bool stopped = false;
    };
    static bool WaitIsOver(const Sequence::Wait& wait, const Clock& clock);
    // As above, stopping the entry when its condition throws.
    static bool WaitIsOver(Entry& entry, const Sequence::Wait& wait, const Clock& clock);
    void Step(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    SequenceId _nextId = 1;
};

}  // namespace ff

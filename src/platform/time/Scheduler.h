#pragma once
// Delayed and repeating calls by name, in game time. Scheduling a name again adds a second call;
// cancelling a name removes all of that owner's calls of the name. A dead owner's calls never run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

namespace ff {

class Scheduler {
public:
    // period < 0: a single call.
    void Schedule(const Referable& owner, std::string_view name, double due, double period,
                  std::function<void()> call);
    void Cancel(const Referable& owner, std::string_view name);
    void CancelAll(const Referable& owner);
    bool IsPending(const Referable& owner, std::string_view name) const;
    size_t Count() const;
    // Runs the calls due by `now`, earliest first; calls scheduled meanwhile wait for a later frame.
    void RunDue(double now);

private:
    struct Entry {
        const Referable* owner = nullptr;
        std::shared_ptr<Lifeline> lifeline;
        std::string name;
        std::function<void()> call;
        double due = 0;
        double period = -1;
        std::uint64_t order = 0;
        bool cancelled = false;
    };
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<Entry*> _due;
    std::uint64_t _nextOrder = 0;
};

}  // namespace ff

/*
 * Calls live in one list, each tied to its owner's lifeline. Cancelling only marks an entry, and
 * RunDue erases marked and ownerless ones at its end, so a running call may cancel or schedule
 * freely.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

namespace ff {
namespace {
// Lets a call run on the frame whose summed time falls a rounding error short of its due time.
constexpr double kTimeTolerance = 1e-9;
// A repeating call catches up after a long frame, but never loops without end.
constexpr int kMaxCatchUp = 64;
}  // namespace

void Scheduler::Schedule(const Referable& owner, std::string_view name, double due, double period,
                         std::function<void()> call) {
    auto e = std::make_unique<Entry>();
    e->owner = &owner;
    e->lifeline = owner.lifeline();
    e->name = std::string(name);
    e->call = std::move(call);
    e->due = due;
    e->period = period;
    e->order = _nextOrder++;
    _entries.push_back(std::move(e));
}

void Scheduler::Cancel(const Referable& owner, std::string_view name) {
    for (auto& e : _entries)
        if (e->owner == &owner && e->name == name)
            e->cancelled = true;
}

void Scheduler::CancelAll(const Referable& owner) {
    for (auto& e : _entries)
        if (e->owner == &owner)
            e->cancelled = true;
}

bool Scheduler::IsPending(const Referable& owner, std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
        return e->owner == &owner && e->name == name && !e->cancelled && e->lifeline->alive;
    });
}

size_t Scheduler::Count() const {
    return static_cast<size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const auto& e) { return !e->cancelled && e->lifeline->alive; }));
}

void Scheduler::RunDue(double now) {
    // Raw pointers stay valid while calls run: entries are held by unique_ptr, so growing the list
    // doesn't move them.
    _due.clear();
    for (auto& e : _entries)
        if (!e->cancelled && e->due <= now + kTimeTolerance)
            _due.push_back(e.get());
    // Equal due times run in the order they were scheduled.
    std::sort(_due.begin(), _due.end(), [](const Entry* a, const Entry* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (Entry* e : _due) {
        // With due 1.0, period 0.5 and now 2.2 this runs three times and leaves due at 2.5. Runs
        // beyond the limit wait for the next RunDue.
        for (int n = 0; n < kMaxCatchUp && !e->cancelled && e->due <= now + kTimeTolerance; ++n) {
            if (!e->lifeline->alive) {
                e->cancelled = true;
                break;
            }
            // Settled before the call runs, so a single call is no longer pending inside itself
            // and can schedule its own name again.
            if (e->period < 0)
                e->cancelled = true;
            else
                e->due += e->period > 0 ? e->period : 1e-6;
            // Copy: the call may schedule more calls and grow the list.
            auto call = e->call;
            call();
        }
    }
    std::erase_if(_entries, [](const auto& e) { return e->cancelled || !e->lifeline->alive; });
}

}  // namespace ff

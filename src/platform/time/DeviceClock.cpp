#include "platform/time/DeviceClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>

#include "platform/time/DatePattern.h"

namespace ff {
namespace {

// Frame times such as 1/60 do not add up to exactly 1.0 in binary; without this slack the clock
// could stay a second behind after a whole second of frames.
constexpr double WholeSecondSlack = 1e-6;
// Far beyond any calendar DateTime can hold, and small enough to convert to an integer safely.
constexpr double LargestStep = 1e12;

struct Override {
    std::mutex mutex;
    std::optional<DateTime> moment;
    double pendingSeconds = 0.0;  // Less than a whole second not yet added to the moment.
};

Override& TheOverride() {
    static Override state;
    return state;
}

}  // namespace

DateTime DeviceClock::Now() {
    {
        auto& state = TheOverride();
        std::lock_guard lock(state.mutex);
        if (state.moment)
            return *state.moment;
    }
    return RealNow();
}

DateTime DeviceClock::RealNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return DateTime{};
    // tm_sec reaches 60 on a leap second, which DateTime has no room for.
    const int second = std::min(local.tm_sec, 59);
    return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          second)
        .value_or(DateTime{});
}

void DeviceClock::SetOverride(const DateTime& moment) {
    auto& state = TheOverride();
    std::lock_guard lock(state.mutex);
    state.moment = moment;
    state.pendingSeconds = 0.0;
}

void DeviceClock::ClearOverride() {
    auto& state = TheOverride();
    std::lock_guard lock(state.mutex);
    state.moment.reset();
    state.pendingSeconds = 0.0;
}

bool DeviceClock::HasOverride() {
    auto& state = TheOverride();
    std::lock_guard lock(state.mutex);
    return state.moment.has_value();
}

void DeviceClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return;
    auto& state = TheOverride();
    std::lock_guard lock(state.mutex);
    if (!state.moment)
        return;
    // Whole seconds move into the moment at once, so the remainder stays small and exact however
    // long the override runs.
    const double total = std::min(state.pendingSeconds + seconds, LargestStep);
    const double whole = std::floor(total + WholeSecondSlack);
    state.pendingSeconds = std::max(total - whole, 0.0);
    if (whole > 0.0) {
        const auto step = static_cast<std::int64_t>(whole);
        state.moment = DateTime::FromSeconds(state.moment->ToSeconds() + step);
    }
}

std::optional<DateTime> DeviceClock::ParseIso(std::string_view text) {
    static const DatePattern pattern = DatePattern::Compile("yyyy-MM-ddTHH:mm:ss").value();
    return pattern.Parse(text, {});
}

}  // namespace ff

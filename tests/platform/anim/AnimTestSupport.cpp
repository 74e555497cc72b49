/*
 * Describes the test types to the reflection system, so that content can set the damage and clip
 * events can call the recorder's operations by name.
 */
#include "AnimTestSupport.h"

#include <algorithm>

namespace ff::test {

FF_REGISTER_TYPE(TestHitData)
FF_REGISTER_TYPE(EventRecorder)

void TestHitData::Describe(TypeBuilder<TestHitData>& t) {
    t.Field("damage", &TestHitData::damage);
}

void EventRecorder::Describe(TypeBuilder<EventRecorder>& t) {
    t.Operation("Ping", &EventRecorder::Ping);
    t.Operation("Hit", &EventRecorder::Hit);
    t.Operation("Late", &EventRecorder::Late);
}

// Matches by prefix: "Ping" counts pings of any value, and "Ping 7" would count "Ping 70" too.
size_t EventRecorder::Count(std::string_view prefix) const {
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(), [prefix](const std::string& c) { return c.starts_with(prefix); }));
}

}  // namespace ff::test

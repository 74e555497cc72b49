/*
 * Runs the parser behind Debugger::TracerPid on status texts given as strings, so no traced
 * process is needed, and checks that asking for a break with no debugger attached returns false
 * and leaves the process running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/log/Debugger.h"

namespace ff {
namespace {

struct StatusCase {
    const char* name;
    std::string status;
    std::optional<long> tracer;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class TracerPidTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(TracerPidTest, ReadsTheTracerFromTheStatusText) {
    EXPECT_EQ(Debugger::TracerPid(GetParam().status), GetParam().tracer);
}

// A tracer of 0 is a valid reading and differs from nullopt, the answer for an absent, non-numeric
// or negative id. In the last row the 9 stands after a key in mid-line, so the result is 0.
const StatusCase kStatusCases[] = {
    {"Untraced", "Name:\tfistfall\nState:\tR (running)\nTracerPid:\t0\nUid:\t0\n", 0L},
    {"Traced", "Name:\tfistfall\nTracerPid:\t4242\n", 4242L},
    {"LastLineWithoutNewline", "Name:\tx\nTracerPid:\t17", 17L},
    {"NoTracerLine", "Name:\tx\nState:\tS\n", std::nullopt},
    {"NotANumber", "TracerPid:\tnobody\n", std::nullopt},
    {"Negative", "TracerPid:\t-3\n", std::nullopt},
    {"KeyOnlyAtLineStart", "Comment: TracerPid:\t9\nTracerPid:\t0\n", 0L},
};

// The returned name becomes part of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Statuses, TracerPidTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(DebuggerTest, WithoutADebuggerABreakChangesNothing) {
    // Run under a debugger this test stops once, which is what the key is for.
    if (Debugger::Attached())
        GTEST_SKIP() << "a debugger is attached";
    EXPECT_FALSE(Debugger::Break()) << "no debugger, no signal: the test process is still here";
}

}  // namespace
}  // namespace ff

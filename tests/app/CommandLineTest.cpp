// Options whose value could be mistaken for "not given": each is refused in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/autoplay/CaseName.h"

namespace ff {
namespace {

struct OptionCase {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    // An empty argument is written as EMPTY so that it stays visible: `--prefs` with an empty
    // value reads "--prefs EMPTY".
    for (const std::string& arg : args) line += (line.empty() ? "" : " ") + (arg.empty() ? "EMPTY" : arg);
    return line;
}

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << '"' << Joined(c.args) << '"';
}

class PathOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(PathOptions, AreCheckedInOneLine) {
    std::string error;
    // The parsed result is not needed. `error` starts out empty, so for an accepted command line
    // the comparison shows that parsing left it alone.
    CommandLine::Parse(GetParam().args, error);
    EXPECT_EQ(error, GetParam().error);
}

// The second case has an option after the empty value, which must not be taken as the path
// instead. The joined arguments make the test names, so no two cases may have the same ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathOptions,
    ::testing::Values(OptionCase{{"--prefs", ""}, "--prefs needs a path, not an empty one"},
                      OptionCase{{"--headless", "--prefs", "", "--drive"},
                                 "--prefs needs a path, not an empty one"},
                      OptionCase{{"--prefs", ":memory:"}, ""},
                      OptionCase{{"--prefs", "/tmp/fistfall-somewhere.db"}, ""},
                      OptionCase{{"--content", ""}, "--content needs a folder, not an empty one"},
                      OptionCase{{"--content", "content"}, ""}),
    [](const auto& option) { return CaseName(Joined(option.param.args)); });

}  // namespace
}  // namespace ff

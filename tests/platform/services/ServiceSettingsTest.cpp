// The services' settings as content gives them: absent fields keep their defaults, and a wrong
// value is a clear error naming the file.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/services/ServiceSettings.h"

namespace ff {
namespace {

// `reason` is only a part of the expected message, so the rest of the wording may change freely.
struct BadSettingsCase {
    const char* name;
    const char* json;
    const char* reason;
};
// Lets GoogleTest show a failing case by its name.
void PrintTo(const BadSettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class BadServiceSettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadServiceSettings, AWrongValueIsAnErrorNamingTheFileAndTheReason) {
    const Result<ServiceSettings> read = ServiceSettings::FromJson(Json::parse(GetParam().json));
    // Must stop the test here: the lines below ask for an error, which a successful read does not
    // have.
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().starts_with("services.json: ")) << read.error();
    EXPECT_NE(read.error().find(GetParam().reason), std::string::npos) << read.error();
}

// Both ends of the range are tried: -1 lies below 0 and 1e9 above 600. "yes" is a string and is
// not taken for true, and a card with a title still needs its line.
INSTANTIATE_TEST_SUITE_P(
    ServiceSettings, BadServiceSettings,
    ::testing::Values(
        BadSettingsCase{"negativeLatency", R"({"loadLatencySeconds": -1})", "from 0 to 600"},
        BadSettingsCase{"hugeCountdown", R"({"rewardedSeconds": 1e9})", "from 0 to 600"},
        BadSettingsCase{"unknownFormat", R"({"primary": {"fill": {"video": true}}})", "unknown ad format"},
        BadSettingsCase{"fillNotABool", R"({"primary": {"fill": {"banner": "yes"}}})", "boolean"},
        BadSettingsCase{"cardWithoutLine", R"({"houseAds": [{"title": "A"}]})", "line"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ServiceSettingsRead, AbsentFieldsKeepTheirDefaultsAndGivenOnesAreRead) {
    const Result<ServiceSettings> read = ServiceSettings::FromJson(
        Json::parse(R"({"interstitialSeconds": 3, "primary": {"fill": {"rewarded": false}},
                        "secondary": {"fill": {"Rewarded_Android": false}}})"));
    ASSERT_TRUE(read) << read.error();
    const ServiceSettings& s = read.value();
    EXPECT_EQ(s.interstitialSeconds, 3);
    // Compared with a freshly made ServiceSettings, not a number, so a changed default needs no
    // edit here.
    EXPECT_EQ(s.loadLatencySeconds, ServiceSettings{}.loadLatencySeconds);
    EXPECT_FALSE(s.primaryFill[static_cast<size_t>(AdFormat::Rewarded)]);
    // Setting one format in "fill" leaves the others as they were.
    EXPECT_TRUE(s.primaryFill[static_cast<size_t>(AdFormat::Interstitial)]);
    // The primary fill is indexed by ad format, the secondary by a name used as key. `at` throws
    // if that name was not read.
    EXPECT_FALSE(s.secondaryFill.at("Rewarded_Android"));
}

}  // namespace
}  // namespace ff

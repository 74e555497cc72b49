/*
 * Checks what becomes of a web link on its way to the system's browser. Normalize either returns
 * the link in encoded form or refuses it; Open hands the encoded form to an opener and reports the
 * outcome as a LinkStart. Some tests set their own opener and put back nullptr when done, because
 * the opener is shared by the whole process. The desktop tests rely on that: they leave the opener
 * alone and place a fake xdg-open on the PATH, whose exit status decides between Started and
 * Failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/services/ExternalLink.h"

namespace ff {
namespace {

struct LinkCase {
    const char* name;
    const char* url;
    std::optional<std::string> opened;  // none: refused
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class NormalizeTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NormalizeTest, OpensOnlyWellFormedWebLinksAndEncodesWhatALinkMayNotCarry) {
    EXPECT_EQ(ExternalLink::Normalize(GetParam().url), GetParam().opened) << GetParam().url;
}

// An escape that is already there stays, so "a%20b" is unchanged, while the "%" of "100%" has no
// two hex digits after it and becomes "%25". Text outside ASCII is encoded byte by byte: the two
// bytes C3 A9 become "%C3%A9". The first "#" starts the fragment, so only a second one is encoded.
// Only the scheme and host are lower-cased; the path "/A" keeps its case. The names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, NormalizeTest,
    ::testing::Values(
        LinkCase{"PlainHttps", "https://fistfall.example/privacy", "https://fistfall.example/privacy"},
        LinkCase{"QueryAndFragmentKept", "http://a.example/p?x=1&y=two#top",
                 "http://a.example/p?x=1&y=two#top"},
        LinkCase{"SchemeAndHostLowerCased", "HTTPS://Shop.Example:8443/A", "https://shop.example:8443/A"},
        LinkCase{"SpacesEncoded", "https://a.example/my page", "https://a.example/my%20page"},
        LinkCase{"ShellCharactersEncoded", "https://a.example/$(reboot);`id`|x'\"",
                 "https://a.example/%24%28reboot%29%3B%60id%60%7Cx%27%22"},
        LinkCase{"ExistingEscapesKept", "https://a.example/a%20b", "https://a.example/a%20b"},
        LinkCase{"StrayPercentEncoded", "https://a.example/100%", "https://a.example/100%25"},
        LinkCase{"NonAsciiEncoded", "https://a.example/caf\xc3\xa9", "https://a.example/caf%C3%A9"},
        LinkCase{"SecondHashEncoded", "https://a.example/#a#b", "https://a.example/#a%23b"},
        LinkCase{"NoPath", "https://a.example", "https://a.example"},
        LinkCase{"OtherScheme", "file:///etc/passwd", std::nullopt},
        LinkCase{"SchemeOnly", "javascript:alert(1)", std::nullopt},
        LinkCase{"OptionLookalike", "--help", std::nullopt},
        LinkCase{"ControlCharacter", "https://a.example/\nrm", std::nullopt},
        LinkCase{"NoHost", "https:///path", std::nullopt},
        LinkCase{"UserName", "https://bank.example@evil.example/", std::nullopt},
        LinkCase{"BadHostCharacter", "https://a_b!.example/", std::nullopt},
        LinkCase{"PortTooLarge", "https://a.example:70000/", std::nullopt},
        LinkCase{"PortNotANumber", "https://a.example:http/", std::nullopt},
        LinkCase{"Empty", "", std::nullopt}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ExternalLinkTest, TheOpenerSeesTheEncodedLinkAndItsAnswerIsTheOutcome) {
    std::string seen;
    for (const bool starts : {true, false}) {
        // Replaced on each turn, since the lambda refers to that turn's `starts`. Its answer
        // decides the state: true gives Started, false gives Failed.
        ExternalLink::SetOpener([&](const std::string& url) {
            seen = url;
            return starts;
        });
        const LinkStart start = ExternalLink::Open("https://a.example/a b");
        EXPECT_EQ(seen, "https://a.example/a%20b");
        EXPECT_EQ(start.url(), "https://a.example/a%20b");
        EXPECT_EQ(start.state(), starts ? LinkStart::State::Started : LinkStart::State::Failed);
        EXPECT_EQ(start.failed(), !starts);
    }
    // The opener refers to locals of this test and must not outlive them.
    ExternalLink::SetOpener(nullptr);
}

TEST(ExternalLinkTest, ARefusedLinkReachesNoOpenerAndCountsAsFailed) {
    bool called = false;
    // The assignment both records the call and answers true, so a link that did get through would
    // count as Started.
    ExternalLink::SetOpener([&](const std::string&) { return called = true; });
    const LinkStart start = ExternalLink::Open("ftp://a.example/");
    EXPECT_FALSE(called);
    EXPECT_EQ(start.state(), LinkStart::State::Refused);
    // Refused and Failed are different states, but failed() is true for both.
    EXPECT_TRUE(start.failed());
    ExternalLink::SetOpener(nullptr);
}

TEST(ExternalLinkTest, AnOutcomeIsSettledOnceAndSharedByEveryCopy) {
    // Copies share one outcome. The copy settles it as failed first, so the later Settle(true) on
    // the original changes nothing.
    const LinkStart start(LinkStart::State::Pending, "https://a.example/");
    const LinkStart copy = start;
    copy.Settle(false);
    start.Settle(true);
    EXPECT_EQ(start.state(), LinkStart::State::Failed);
    EXPECT_EQ(copy.state(), LinkStart::State::Failed);
}

// The desktop path, with a PATH of our own in place of the machine's: what xdg-open there does
// decides the outcome.
class DesktopLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* path = std::getenv("PATH"))
            _path = path;
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        _dir = std::filesystem::temp_directory_path() / ("fistfall-link-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        // The PATH now holds this directory alone, so a real xdg-open cannot be found, and a fake
        // script can use only what the shell has built in.
        setenv("PATH", _dir.c_str(), 1);
    }
    void TearDown() override {
        // Put back for the tests that follow in this process.
        setenv("PATH", _path.c_str(), 1);
        std::filesystem::remove_all(_dir);
    }
    void FakeXdgOpen(const std::string& body) {
        const auto script = _dir / "xdg-open";
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before anything runs it.
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        // Includes the right to execute, without which the script could not be started.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    static LinkStart::State SettledState(const LinkStart& start) {
        // Waits at most about two seconds, 200 times 10 ms. A start that never settles comes back
        // as Pending and fails the comparison instead of hanging the test.
        for (int i = 0; i < 200 && start.state() == LinkStart::State::Pending; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return start.state();
    }
    std::string _path;
    std::filesystem::path _dir;
};

TEST_F(DesktopLinkTest, NoXdgOpenIsAFailedStartAtOnce) {
    // Read without waiting: with no program to run, the failure must be known when Open returns.
    EXPECT_EQ(ExternalLink::Open("https://a.example/").state(), LinkStart::State::Failed);
}

TEST_F(DesktopLinkTest, AnXdgOpenThatGivesUpIsAFailedStart) {
    FakeXdgOpen("exit 3");
    EXPECT_EQ(SettledState(ExternalLink::Open("https://a.example/")), LinkStart::State::Failed);
}

TEST_F(DesktopLinkTest, AnXdgOpenThatHandsOverIsAStartAndGetsTheLinkAsOneArgument) {
    // The script's exit status is that of the test: success only for exactly one argument equal to
    // the encoded link. The space arrives as "%20" and the semicolon as "%3B", so nothing splits
    // it.
    FakeXdgOpen("[ \"$#\" = 1 ] && [ \"$1\" = 'https://a.example/a%20b%3B' ]");
    EXPECT_EQ(SettledState(ExternalLink::Open("https://a.example/a b;")), LinkStart::State::Started);
}

}  // namespace
}  // namespace ff

/*
 * Turns a text into a strict http or https link, has it opened and reports the outcome through a
 * shared state. Open normalizes the text first, and a text that fails goes no further. An accepted
 * link goes to the installed opener, which answers before Open returns, or else to xdg-open, whose
 * exit a detached thread watches. Copies of a LinkStart share one atomic state, so what that
 * thread settles is seen through the copy the caller holds.
 */
#include "platform/services/ExternalLink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace ff {
namespace {

constexpr size_t kLongestLink = 2048;

// Empty until SetOpener installs one, and Open takes an empty opener to mean the desktop's.
ExternalLink::Opener& CurrentOpener() {
    static ExternalLink::Opener opener;
    return opener;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes from 0x80 up can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters a path, query or fragment carries as they stand. Left out on purpose, though a
// link may carry them: quotes, parentheses, '$', ';', '!' and '*', which mean something to a
// shell and go encoded so that no script between us and the browser can misread them.
bool KeptAsIs(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)))
        return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '/':
        case '?':
        case ':':
        case '@':
        case '&':
        case '=':
        case '+':
        case ',':
            return true;
        default:
            return false;
    }
}

void Encode(char c, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    // The high four bits pick the first digit and the low four the second: a space, 0x20, becomes
    // "%20".
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// host[:port], lower-cased: letters, digits, '-' and '.', no user name, a port up to 65535.
std::optional<std::string> Authority(std::string_view authority) {
    std::string_view host = authority, port;
    // Splits at the first colon. In "user:pw@host" the port becomes "pw@host" and fails the checks
    // below; a bracketed IPv6 address is refused for its '['.
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-')
        return std::nullopt;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            return std::nullopt;
    if (authority.find(':') != std::string_view::npos) {
        // A colon with nothing after it is refused. At most five characters, all digits, also
        // keeps std::stoi from throwing, so only values such as 70000 are left for the range
        // check.
        if (port.empty() || port.size() > 5)
            return std::nullopt;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
        if (std::stoi(std::string(port)) > 65535)
            return std::nullopt;
    }
    return Lower(authority);
}

}  // namespace

LinkStart::LinkStart(State state, std::string url) : _url(std::move(url)) {
    _state->store(state);
}

LinkStart::State LinkStart::state() const {
    return _state->load();
}

void LinkStart::Settle(bool started) const {
    // Only a Pending state can change: the first outcome stands, and a refused link stays refused.
    State expected = State::Pending;
    _state->compare_exchange_strong(expected, started ? State::Started : State::Failed);
}

std::optional<std::string> ExternalLink::Normalize(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
    const std::string_view rest = url.substr(schemeEnd + 3);
    // Without a path, query or fragment this is npos, and substr then takes the whole rest as the
    // authority.
    const size_t authorityEnd = rest.find_first_of("/?#");
    const auto authority = Authority(rest.substr(0, authorityEnd));
    if (!authority)
        return std::nullopt;
    std::string out = scheme + "://" + *authority;
    bool inFragment = false;
    const std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    for (size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        // An escape already in the link is kept, so it is not encoded twice: "%20" stays as it is,
        // while the '%' ending "100%" becomes "%25". The first '#' opens the fragment and a later
        // one becomes "%23".
        if (c == '%' && i + 2 < tail.size() && IsHex(tail[i + 1]) && IsHex(tail[i + 2]))
            out += c;
        else if (c == '#' && !inFragment)
            out += c, inFragment = true;
        else if (KeptAsIs(c))
            out += c;
        else
            Encode(c, out);
    }
    // Measured after encoding, which turns one byte into three, so a shorter input can still be
    // too long.
    if (out.size() > kLongestLink)
        return std::nullopt;
    return out;
}

LinkStart ExternalLink::Open(std::string_view url) {
    const std::optional<std::string> link = Normalize(url);
    if (!link) {
        Log::Write("not opening the link \"" + std::string(url.substr(0, 200)) +
                   "\": only well-formed http and https links are opened");
        return LinkStart(LinkStart::State::Refused, std::string(url));
    }
    LinkStart start(LinkStart::State::Pending, *link);
    if (auto& opener = CurrentOpener())
        start.Settle(opener(*link));
    else
        OpenWithDesktop(start);
    return start;
}

void ExternalLink::SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}

void ExternalLink::OpenWithDesktop(const LinkStart& start) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv takes writable char pointers, so both strings are local copies that live until the
    // spawn call has returned.
    std::string program = "xdg-open";
    std::string argument = start.url();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself rather than setting errno.
    const int error = posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("cannot open the link " + start.url() + ": xdg-open could not be started");
        start.Settle(false);
        return;
    }
    // Watched off the main loop, so a slow browser start never holds up a frame. xdg-open that
    // fails says so by its exit status; one still running after a while has handed over.
    std::thread([child, start] {
        // The lambda holds its own copy of start, which keeps the shared state alive after the
        // caller has dropped its copy.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 50
        // ms until it exits or the deadline passes.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                start.Settle(true);
                // The outcome is settled already; this wait only reaps the child, which would
                // otherwise stay a zombie once it exits.
                waitpid(child, &status, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The log is the main loop's: whoever shows the outcome writes it.
        start.Settle(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
}

}  // namespace ff

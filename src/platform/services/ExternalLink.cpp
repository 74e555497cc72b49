#include "platform/services/ExternalLink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace ff {
namespace {
ExternalLink::Opener& CurrentOpener() {
    static ExternalLink::Opener opener;
    return opener;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool ExternalLink::IsOpenable(std::string_view url) {
    const bool web = StartsWithIgnoringCase(url, "https://") || StartsWithIgnoringCase(url, "http://");
    if (!web || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool ExternalLink::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Write("not opening the link \"" + std::string(url) + "\": only http and https links are opened");
        return false;
    }
    const std::string link(url);
    if (auto& opener = CurrentOpener()) opener(link);
    else OpenWithDesktop(link);
    return true;
}

void ExternalLink::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

void ExternalLink::OpenWithDesktop(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("cannot open the link " + url + ": xdg-open is not available");
        return;
    }
    // Reaped off the main loop, so a slow browser start never holds up a frame.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace ff

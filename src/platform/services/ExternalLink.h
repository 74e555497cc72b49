#pragma once
// Opens a web link in the player's browser. Only well-formed http and https links are opened:
// characters a link may not carry as they stand are percent-encoded, and a link with control
// characters, no host, a user name or a bad port is refused. The link goes to xdg-open as a
// single argument, never through a shell, and the caller learns whether the browser started.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ff {

// What became of one request to open a link. A desktop start is known to fail only once
// xdg-open gives up, so the outcome can change from Pending after the call returns.
class LinkStart {
public:
    enum class State { Refused, Pending, Started, Failed };

    LinkStart() = default;
    LinkStart(State state, std::string url);
    State state() const;
    bool failed() const { return state() == State::Failed || state() == State::Refused; }
    // The link as it was (to be) opened; what the player is shown when no browser starts.
    const std::string& url() const { return _url; }

    // Called by whoever learns the outcome, from any thread.
    void Settle(bool started) const;

private:
    std::shared_ptr<std::atomic<State>> _state = std::make_shared<std::atomic<State>>(State::Refused);
    std::string _url;
};

class ExternalLink {
public:
    // Opens the link; returns whether it started (false when the browser could not be started).
    using Opener = std::function<bool(const std::string& url)>;

    // The link in its well-formed form, or none when it cannot be opened.
    static std::optional<std::string> Normalize(std::string_view url);
    static bool IsOpenable(std::string_view url) { return Normalize(url).has_value(); }
    // Opens the link; a link that is not openable is logged and refused.
    static LinkStart Open(std::string_view url);
    // Replaces how links are opened (tests and the driver record them instead).
    static void SetOpener(Opener opener);
    // How long xdg-open may run before the browser counts as started, in seconds.
    static constexpr int kStartSeconds = 5;

private:
    static void OpenWithDesktop(const LinkStart& start);
};

}  // namespace ff

#pragma once
// Opens a web link in the player's browser. Only http and https links are opened, and the link
// goes to xdg-open as a single argument, never through a shell.
#include <functional>
#include <string>
#include <string_view>

namespace ff {

class ExternalLink {
public:
    using Opener = std::function<void(const std::string& url)>;

    // Whether `url` is an http(s) link with no spaces or control characters.
    static bool IsOpenable(std::string_view url);
    // Opens the link; a link that is not openable is logged and ignored.
    static bool Open(std::string_view url);
    // Replaces how links are opened (tests and the driver record them instead).
    static void SetOpener(Opener opener);

private:
    static void OpenWithDesktop(const std::string& url);
};

}  // namespace ff

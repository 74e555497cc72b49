/*
 * Keeps the last text in one static string and hands it to SDL only when video is up.
 */
#include "platform/services/Clipboard.h"

#include <SDL.h>

namespace ff {
namespace {
std::string& Last() {
    static std::string text;
    return text;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    // Stored first, so LastText returns it even when this call returns false.
    Last() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

const std::string& Clipboard::LastText() {
    return Last();
}

}  // namespace ff

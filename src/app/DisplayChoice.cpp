/*
 * Reads the fullscreen and vsync choices from the preferences and writes back only those that
 * changed.
 */
#include "app/DisplayChoice.h"

#include "core/Helper.h"
#include "platform/prefs/PreferenceStore.h"

namespace ff {
namespace {

bool StoredFlag(const PreferenceStore& prefs, std::string_view key, bool otherwise) {
    return prefs.HasKey(key) ? prefs.GetInt(key) != 0 : otherwise;
}

}  // namespace

DisplayState DisplayChoice::Stored(const PreferenceStore& prefs, DisplayState defaults) {
    return {StoredFlag(prefs, Helper::PrefKeys::FullScreen, defaults.fullscreen),
            StoredFlag(prefs, Helper::PrefKeys::VSync, defaults.vsync)};
}

void DisplayChoice::Keep(PreferenceStore& prefs, DisplayState now) {
    // A flag equal to the last kept state is not written, so a key that was absent stays absent
    // and Stored goes on using the default for it.
    if (now.fullscreen != _kept.fullscreen)
        prefs.SetInt(Helper::PrefKeys::FullScreen, now.fullscreen ? 1 : 0);
    if (now.vsync != _kept.vsync)
        prefs.SetInt(Helper::PrefKeys::VSync, now.vsync ? 1 : 0);
    _kept = now;
}

}  // namespace ff

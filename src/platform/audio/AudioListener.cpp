/*
 * Exposes the run-wide volume and pause as reflected properties; the accessors ignore the
 * instance, so setting either through one listener changes it for all.
 */
#include "platform/audio/AudioListener.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AudioListener)

void AudioListener::Describe(TypeBuilder<AudioListener>& t) {
    t.Property(
        "volume", [](AudioListener&) { return AudioListener::volume; },
        [](AudioListener&, float v) { AudioListener::volume = v; });
    t.Property(
        "pause", [](AudioListener&) { return AudioListener::pause; },
        [](AudioListener&, bool p) { AudioListener::pause = p; });
}

}  // namespace ff

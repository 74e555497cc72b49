/*
 * Schedules its clip on each activation and plays it through the sound service when the delay is
 * over.
 */
#include "menus/PlaySound.h"

#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(PlaySound)

void PlaySound::Describe(TypeBuilder<PlaySound>& t) {
    t.Field("clip", &PlaySound::clip);
    t.Field("delay", &PlaySound::delay);
    t.Operation("Play", &PlaySound::Play);
}

void PlaySound::OnActivate() {
    // "Play" is the name registered in Describe; change the two together.
    CallLater("Play", delay);
}

void PlaySound::Play() {
    SoundManager::PlayClick(clip);
}

}  // namespace ff

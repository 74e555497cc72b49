#pragma once
// What the player hears: the global volume over every sound (the "sound" setting) and the
// global pause. There is one set of values for the whole run; the component lets scenes and the
// driver reach them.
#include "platform/scene/Component.h"

namespace ff {

class AudioListener : public Component {
    FF_TYPE(AudioListener, Component)
public:
    static void Describe(TypeBuilder<AudioListener>& t);

    // 0 (silence) to 1; scales everything that plays.
    static inline float volume = 1;
    // Holds every voice where it is until cleared.
    static inline bool pause = false;
};

}  // namespace ff

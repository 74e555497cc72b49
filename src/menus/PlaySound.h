#pragma once
// Plays one clip on the shared effects source a fixed delay after its object is activated.
#include <memory>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;

class PlaySound : public Component {
    FF_TYPE(PlaySound, Component)
public:
    static void Describe(TypeBuilder<PlaySound>& t);

    void OnActivate() override;
    void Play();

    std::shared_ptr<AudioClip> clip;
    float delay = 0;
};

}  // namespace ff

#pragma once
// A guidance point: the player walking into it starts the fight with the next enemy group.
#include "platform/scene/Component.h"

namespace ff {

class Point : public Component {
    FF_TYPE(Point, Component)
public:
    static void Describe(TypeBuilder<Point>& t);
    static constexpr double kEnableSoundDelay = 0.5;

    void OnActivate() override;
    void OnTriggerEnter(Collider& other) override;
    // Chimes that the point is there, if the match clock runs.
    void PlayEnableSound();
    bool reached() const { return _onetime; }

private:
    bool _onetime = false;
};

}  // namespace ff

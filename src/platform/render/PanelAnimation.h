#pragma once
// Brings a panel in when it is activated: its subtree fades in from transparent and pops from a
// smaller or larger scale to full size, in real time (so it plays while the game is paused);
// it may then keep pulsing.
#include "platform/scene/Component.h"

namespace ff {

class PanelAnimation : public Component {
    FF_TYPE(PanelAnimation, Component)
public:
    static void Describe(TypeBuilder<PanelAnimation>& t);

    void OnActivate() override;
    // Plays the entrance again from its start.
    void Play();

    // 0..1 multiplier for the subtree's opacity, and its scale about the panel's centre, now.
    float Alpha() const;
    float Scale() const;
    // The same at `elapsed` real seconds after the entrance began.
    float AlphaAt(double elapsed) const;
    float ScaleAt(double elapsed) const;

    float fadeSeconds = 0.25f;
    // The scale the pop starts from; 1 gives no pop.
    float popFrom = 0.85f;
    float popSeconds = 0.3f;
    // After the pop, the panel can keep beating to draw the eye (a button on offer): it grows by
    // up to `pulseAmount` of its size and back, `pulseRate` times a second. 0 keeps it still.
    float pulseAmount = 0;
    float pulseRate = 1.5f;

private:
    double Elapsed() const;
    double _startedAt = -1;
};

}  // namespace ff

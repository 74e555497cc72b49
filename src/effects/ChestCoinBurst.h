#pragma once
// The coins an opened chest pays, shown where the chest stands: the prize rises and fades, then
// the object switches itself off so the chest panel can use it again. Real time, so it plays
// while the match is paused under the panel.
#include "platform/scene/Component.h"

namespace ff {

class Text;

class ChestCoinBurst : public Component {
    FF_TYPE(ChestCoinBurst, Component)
public:
    static void Describe(TypeBuilder<ChestCoinBurst>& t);
    static constexpr double kSeconds = 1.5;
    // Pixels the prize rises over its life.
    static constexpr float kRise = 140;

    void OnActivate() override;
    void Update() override;

    int totalCoins = 0;
    Ref<Text> label;

private:
    double _age = 0;
    Vec2 _start{0};
};

}  // namespace ff

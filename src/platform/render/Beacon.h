#pragma once
// Makes a pickup or a marker catch the eye: turns its object about the up axis, bobs it up and
// down, and makes the solids under it shine in pulses. It runs on real time, so a marker still
// moves while the game is paused between fights.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ff {

class MeshRenderer;

class Beacon : public Component {
    FF_TYPE(Beacon, Component)
public:
    static void Describe(TypeBuilder<Beacon>& t);

    void Start() override;
    void Update() override;
    // One step at real time `time` (seconds), `deltaTime` after the last.
    void Tick(double time, float deltaTime);

    // Degrees per second about the up axis; 0 keeps the object's turn.
    float degreesPerSecond = 90;
    // Metres up and down from the object's resting place, and cycles per second.
    float bobHeight = 0;
    float bobRate = 0.5f;
    // The light given off at the pulse's peak; the pulse dips to `glowLow` of it.
    Color glow{0, 0, 0, 1};
    float glowLow = 0.4f;
    float glowRate = 1;

private:
    std::vector<Ref<MeshRenderer>> _renderers;
    Vec3 _rest{0};
};

}  // namespace ff

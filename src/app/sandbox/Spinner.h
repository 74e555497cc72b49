#pragma once
// Turns its object about the up axis at a steady speed in game time.
#include "platform/scene/Component.h"

namespace ff {

class Spinner : public Component {
    FF_TYPE(Spinner, Component)
public:
    static void Describe(TypeBuilder<Spinner>& t);
    void Update() override;

    float degreesPerSecond = 90;
};

}  // namespace ff

#pragma once
// The look of a stage's air: the sky gradient, distance fog, the rim light that lifts fighters
// off the background, and how far shadows reach. Of the active ones in the scenes, the one with
// the highest priority is used, the first of equals; without one the defaults below apply.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class RenderSettings : public Component {
    FF_TYPE(RenderSettings, Component)
public:
    static void Describe(TypeBuilder<RenderSettings>& t);

    Color skyTop{0.22f, 0.42f, 0.78f, 1};
    Color skyHorizon{0.92f, 0.80f, 0.70f, 1};
    Color skyBottom{0.30f, 0.28f, 0.30f, 1};
    Color fogColor{0.86f, 0.78f, 0.72f, 1};
    // Metres from the eye where fog begins and where it hides everything.
    float fogStart = 25;
    float fogEnd = 90;
    Color rimColor{1, 0.9f, 0.8f, 1};
    float rimStrength = 0.35f;
    // Metres around the view target that cast shadows.
    float shadowDistance = 30;
    // A stage's own settings set this above the scene's default ones.
    int priority = 0;
};

}  // namespace ff

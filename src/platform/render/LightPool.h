#pragma once
// The pool of coloured light a lamp or a neon sign throws on the ground below it: a soft disc
// added over the ground, brightest under the object and fading to nothing at `radius`. It costs
// one blended disc, so a stage can afford one under every lamp where real lights could not.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class LightPool : public Component {
    FF_TYPE(LightPool, Component)
public:
    static void Describe(TypeBuilder<LightPool>& t);

    // The light added at the centre; its alpha scales it.
    Color color{1, 0.8f, 0.5f, 0.35f};
    // Metres.
    float radius = 3;
    float groundHeight = 0;
};

}  // namespace ff

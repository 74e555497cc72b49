#pragma once
// Hides the sky behind the unit box of the object's transform (scaled, turned and placed as a
// MeshRenderer's box would be) without drawing it. For a floor whose whole top is drawn by what
// is laid on it (a walkway, tiles, a carpet, beside strips of the floor itself): the floor need
// not be drawn under them, where it could never be seen but would still cost the rasteriser a
// depth test for every pixel, and the sky behind it is still left out as the whole floor's
// would be. What is drawn in its place must cover every face of it that can be seen.
#include "platform/scene/Component.h"

namespace ff {

class SkyOccluder : public Component {
    FF_TYPE(SkyOccluder, Component)
public:
    static void Describe(TypeBuilder<SkyOccluder>& t);
};

}  // namespace ff

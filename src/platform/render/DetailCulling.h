#pragma once
// Leaves out the solids below its object (its children and theirs, not its own) that look too small on screen
// to be worth their triangles: a software rasteriser pays for a triangle about what a few hundred pixels
// cost, and a far window pane, a container's rib or a rail's bolt covers a pixel or two. A solid is left out
// when the radius of its bounding sphere on screen is below `minPixels`; scenery-sized solids (floors, walls,
// building fronts) are always drawn, as are solids outside such a subtree (the fighters). Only the drawing
// changes: colliders and shadows are left as they are.
#include "platform/scene/Component.h"

namespace ff {

class DetailCulling : public Component {
    FF_TYPE(DetailCulling, Component)
public:
    static void Describe(TypeBuilder<DetailCulling>& t);

    float minPixels = 1;
};

}  // namespace ff

#pragma once
// The face of the spin wheel: its prize segments sit on a ring, segment 0 under the pointer at
// the top and the rest clockwise, and the ring turns with the object's rotation about its z axis,
// which the wheel's clips animate. Labels stay upright as the ring turns.
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class WheelFace : public Component {
    FF_TYPE(WheelFace, Component)
public:
    static void Describe(TypeBuilder<WheelFace>& t);

    void Start() override;
    void AfterUpdate() override;

    // Degrees, counter-clockwise, from the object's local rotation.
    float Angle() const;
    // The segment under the pointer at the top.
    int SegmentAtPointer() const;

    std::vector<Ref<SceneObject>> segments;
    float radius = 250;  // reference pixels, from the face's centre to a segment's centre

private:
    void Layout();
};

}  // namespace ff

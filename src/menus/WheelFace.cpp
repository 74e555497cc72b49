/*
 * Places the prize segments on a ring and tells which one is at the top. Layout and
 * SegmentAtPointer both work from Angle, so the picture and the answer agree as long as their
 * directions match: segments are laid out clockwise, and angles grow counter-clockwise.
 */
#include "menus/WheelFace.h"

#include <cmath>
#include <numbers>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace ff {

FF_REGISTER_TYPE(WheelFace)

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void WheelFace::Describe(TypeBuilder<WheelFace>& t) {
    t.Field("segments", &WheelFace::segments);
    t.Field("radius", &WheelFace::radius);
}

void WheelFace::Start() {
    Layout();
}
void WheelFace::AfterUpdate() {
    Layout();
}

// Holds for a rotation about z alone, where z and w are the sine and cosine of half the angle. A
// quarter turn has both near 0.707, so atan2 gives 45 degrees and the result is 90.
float WheelFace::Angle() const {
    const Quat q = transform().localRotation();
    return 2 * std::atan2(q.z, q.w) * kDegrees;
}

int WheelFace::SegmentAtPointer() const {
    const int count = static_cast<int>(segments.size());
    if (count == 0)
        return -1;
    const float step = 360.0f / static_cast<float>(count);
    // Segment i sits i steps clockwise of the top; turning the face by a counter-clockwise angle
    // brings the segment that many steps round under the pointer.
    const int steps = static_cast<int>(std::lround(Angle() / step));
    // C++ keeps the sign in a remainder, so count is added before the second one. With ten
    // segments, an angle of -36 gives steps = -1 and segment 9.
    return ((steps % count) + count) % count;
}

void WheelFace::Layout() {
    const int count = static_cast<int>(segments.size());
    for (int i = 0; i < count; ++i) {
        RectTransform* rect = segments[static_cast<size_t>(i)]
                                  ? segments[static_cast<size_t>(i)]->GetComponent<RectTransform>()
                                  : nullptr;
        // A segment that is skipped still keeps its place on the ring, because the spacing comes
        // from the size of the list.
        if (!rect)
            continue;
        // With ten segments and no turn, segment 0 lies at 90 degrees, the top, and segment 1 at
        // 54, to its right. Turning the face by 36 brings segment 1 to 90.
        const float degrees = 90.0f - 360.0f * static_cast<float>(i) / static_cast<float>(count) + Angle();
        const float radians = degrees / kDegrees;
        rect->anchoredPosition = radius * Vec2(std::cos(radians), std::sin(radians));
    }
}

}  // namespace ff

#pragma once
// What the renderer needs of a camera each frame. A plain struct so the renderer does not
// depend on the camera module; the game fills it from its main camera through SetViewProvider.
#include <functional>
#include <optional>

#include "platform/math/Math.h"

namespace ff {

class Transform;

struct ViewSource {
    Mat4 view{1};
    Mat4 projection{1};
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    Vec3 position{0};

    // A perspective view from `eye` toward `target` (vertical field of view in degrees).
    static ViewSource LookAt(Vec3 eye, Vec3 target, float fovDegrees, float aspect, float nearClip = 0.1f,
                             float farClip = 200.0f);
    // A perspective view from a transform, looking along its forward.
    static ViewSource FromTransform(const Transform& eye, float fovDegrees, float aspect,
                                    float nearClip = 0.1f, float farClip = 200.0f);
};

// Gives the view for a screen of the given aspect (width / height), or nothing when no camera
// is live (the renderer then draws only the sky and the user interface).
using ViewProvider = std::function<std::optional<ViewSource>(float aspect)>;

// The view until the camera module is wired in: the first active object tagged "MainCamera",
// looking along its forward with a 50 degree field of view.
std::optional<ViewSource> TaggedCameraView(float aspect);

}  // namespace ff

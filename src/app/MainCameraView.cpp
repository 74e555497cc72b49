/*
 * Builds the view from the main camera's transform, field of view, clip planes and background
 * colour, or hands over to TaggedCameraView when Camera::main() is null.
 */
#include "app/MainCameraView.h"

#include "platform/camera/Camera.h"

namespace ff {

std::optional<ViewSource> MainCameraView(float aspect) {
    const Camera* camera = Camera::main();
    if (!camera)
        return TaggedCameraView(aspect);
    ViewSource view = ViewSource::FromTransform(camera->transform(), camera->fieldOfView, aspect,
                                                camera->nearClipPlane, camera->farClipPlane);
    view.clearColor = camera->backgroundColor;
    return view;
}

}  // namespace ff

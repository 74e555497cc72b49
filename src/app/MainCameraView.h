#pragma once
// The view the renderer draws: through the scene's main camera; a scene without a camera
// component is seen from its object tagged "MainCamera", if any.
#include <optional>

#include "platform/render/ViewSource.h"

namespace ff {

std::optional<ViewSource> MainCameraView(float aspect);

}  // namespace ff

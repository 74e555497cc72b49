/*
 * Turns a camera pose into left-handed view and projection matrices with clip depth from -1 to 1,
 * as OpenGL expects. The pose comes from an eye and a target, or from a transform;
 * TaggedCameraView searches the engine's scenes for a tagged object and hands its transform to
 * FromTransform.
 */
#include "platform/render/ViewSource.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

// The game's axes (+X right, +Y up, +Z forward) are left-handed, so the view and projection are too.
Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearClip, farClip);
}

// Depth first, a parent before its children, so the first match in tree order wins. An inactive
// object ends the search of its whole branch.
const SceneObject* FindTagged(const SceneObject& object, std::string_view tag) {
    if (!object.activeInHierarchy())
        return nullptr;
    if (object.CompareTag(tag))
        return &object;
    for (const auto& child : object.children())
        if (const SceneObject* found = FindTagged(*child, tag))
            return found;
    return nullptr;
}

}  // namespace

ViewSource ViewSource::LookAt(Vec3 eye, Vec3 target, float fovDegrees, float aspect, float nearClip,
                              float farClip) {
    ViewSource view;
    // The target must differ from the eye and not lie straight above or below it, or Up gives no
    // sideways axis.
    view.view = glm::lookAtLH(eye, target, math::Up);
    view.projection = Perspective(fovDegrees, aspect, nearClip, farClip);
    view.position = eye;
    return view;
}

ViewSource ViewSource::FromTransform(const Transform& eye, float fovDegrees, float aspect, float nearClip,
                                     float farClip) {
    ViewSource view;
    // Scale is left out of the pose, so a scaled camera object does not stretch the picture. The
    // pose maps eye space to world space; the view is its inverse.
    const Mat4 pose = glm::translate(Mat4(1), eye.position()) * glm::mat4_cast(eye.rotation());
    view.view = glm::inverse(pose);
    view.projection = Perspective(fovDegrees, aspect, nearClip, farClip);
    view.position = eye.position();
    return view;
}

std::optional<ViewSource> TaggedCameraView(float aspect) {
    Engine* engine = Engine::TryCurrent();
    if (!engine)
        return std::nullopt;
    const SceneObject* found = nullptr;
    engine->scenes().ForEachScene([&](Scene& scene) {
        // The visitor cannot stop ForEachScene, so this test keeps the first match while later
        // scenes go by.
        for (const auto& top : scene.root().children())
            if (!found)
                found = FindTagged(*top, "MainCamera");
    });
    if (!found)
        return std::nullopt;
    return ViewSource::FromTransform(found->transform(), 50, aspect);
}

}  // namespace ff

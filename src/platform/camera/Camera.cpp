/*
 * Turns an object's transform and lens settings into view and projection matrices, and converts
 * between screen pixels and world points. The conversions work straight from the transform and the
 * field of view rather than by inverting those matrices. Activation and deactivation keep a shared
 * list of cameras, from which main() picks.
 */
#include "platform/camera/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

// The game looks along +Z; OpenGL's eye space looks along -Z.
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));

// A screen without height, or one not yet sized, counts as square instead of dividing by zero.
float Aspect(Vec2 screen) {
    return screen.y > 0 ? screen.x / screen.y : 1;
}

}  // namespace

FF_REGISTER_TYPE(Camera)

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

Camera::~Camera() {
    std::erase(_active, this);
}

void Camera::OnActivate() {
    // The search keeps a camera from being listed twice. Since deactivation removes it, a camera
    // switched on again goes to the back and loses its precedence in main().
    if (std::find(_active.begin(), _active.end(), this) == _active.end())
        _active.push_back(this);
}

void Camera::OnDeactivate() {
    std::erase(_active, this);
}

Camera* Camera::main() {
    for (Camera* camera : _active)
        if (camera->isActiveAndEnabled() && camera->object().CompareTag("MainCamera"))
            return camera;
    for (Camera* camera : _active)
        if (camera->isActiveAndEnabled())
            return camera;
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse takes world points into the camera's own axes, and the flip is applied after it:
    // a point 5 units ahead has z 5 there and -5 in eye space.
    return kFlipZ * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f));
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, since equal planes would make the projection divide
    // by zero.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(fov, aspect > 0 ? aspect : 1, nearPlane, farPlane);
}

Vec3 Camera::forward() const {
    return transform().forward();
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint, Vec2 screenSize) const {
    // Through the lens: a pixel at distance z lies z * tan(fov / 2) * ndc from the axis.
    const Vec2 ndc = Vec2(screenPoint.x / screenSize.x, screenPoint.y / screenSize.y) * 2.0f - 1.0f;
    // At 60 degrees this is about 0.577. On a 1600x900 screen, pixel (1600, 450) gives ndc (1, 0),
    // which at z 10 lies about 10.26 units to the right.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(ndc.x * halfHeight * Aspect(screenSize), ndc.y * halfHeight, 1.0f);
    return transform().position() + transform().rotation() * (local * screenPoint.z);
}

CameraRay Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    const Vec3 nearPoint = ScreenToWorldPoint(Vec3(pixel, nearClipPlane), screenSize);
    const Vec3 farPoint = ScreenToWorldPoint(Vec3(pixel, nearClipPlane + 1), screenSize);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // A point level with the camera has no projection, so it gets the screen's centre rather than
    // a division by nearly zero.
    if (std::abs(local.z) < 1e-6f)
        return {screenSize * 0.5f, local.z};
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec2 ndc(local.x / (local.z * halfHeight * Aspect(screenSize)), local.y / (local.z * halfHeight));
    return {(ndc + 1.0f) * 0.5f * screenSize, local.z};
}

}  // namespace ff

#pragma once
// The eye the game is seen through: a perspective lens (vertical field of view in degrees, near
// and far clip distances) at the transform of its object, looking along the object's +Z with +X
// right and +Y up. View and projection follow OpenGL's right-handed clip space, so the view
// matrix turns the game's +Z forward into -Z. Screen points are pixels, y up from the bottom-left.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

// A half-line in world space; `direction` is unit length.
struct CameraRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
    FF_TYPE(Camera, Component)
public:
    static void Describe(TypeBuilder<Camera>& t);
    ~Camera() override;

    // The first active camera tagged "MainCamera", else the first active camera; null without one.
    static Camera* main();

    void OnActivate() override;
    void OnDeactivate() override;

    Mat4 ViewMatrix() const;
    // `aspect` is width / height.
    Mat4 ProjectionMatrix(float aspect) const;
    // The ray from the near plane through a screen pixel.
    CameraRay ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;
    // x, y: the screen pixel; z: the distance in front of the camera along its forward (negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // The world point at a screen pixel (x, y) and a distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint, Vec2 screenSize) const;
    Vec3 forward() const;

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

private:
    static inline std::vector<Camera*> _active;
};

}  // namespace ff

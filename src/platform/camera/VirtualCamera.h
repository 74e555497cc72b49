#pragma once
// A place the camera can be: its own transform, optionally kept at an offset from a follow
// target and turned to face a look-at target. The CameraBrain shows the active virtual camera
// with the highest priority; among equals, the one activated most recently. A camera that avoids
// obstacles never shows a wall or a body standing between it and what it looks at.
#include <cstdint>
#include <vector>

#include "platform/camera/CameraLift.h"
#include "platform/camera/CameraPullIn.h"
#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ff {

// Where a virtual camera stands and looks, and its lens.
struct CameraPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

// World: the follow offset is a world vector. Target: it turns with the follow target. Heading:
// it turns with the camera's own heading, which eases after the target's facing unless held, and
// which the player can turn (so a fighter that turns round to back off does not swing the view).
enum class FollowSpace { World, Target, Heading };
FF_ENUM_NAMES(FollowSpace, "World", "Target", "Heading");

class VirtualCamera : public Component {
    FF_TYPE(VirtualCamera, Component)
public:
    static void Describe(TypeBuilder<VirtualCamera>& t);
    ~VirtualCamera() override;

    // Every virtual camera that is active and enabled.
    static const std::vector<VirtualCamera*>& Active() { return _active; }
    // The one to show: highest priority, then latest activation; null when none is active.
    static VirtualCamera* Best();

    void OnActivate() override;
    void OnDeactivate() override;

    // Moves the object to its follow target's offset and turns it to its look-at target, then
    // returns the pose it shows; `deltaTime` (seconds since the last) paces the easings.
    CameraPose UpdatePose(float deltaTime = 0);
    // Turns a Heading camera about its target by `degrees` (mouse or right stick).
    void TurnHeading(float degrees);
    float heading() const { return _heading; }
    void SetLookAt(SceneObject* target) { lookAt = target; }
    // Increases each time a virtual camera is activated; the latest wins a tie.
    std::uint64_t activationStamp() const { return _activationStamp; }

    int priority = 10;
    Ref<SceneObject> follow;
    Vec3 followOffset{0};
    FollowSpace followSpace = FollowSpace::Target;
    Ref<SceneObject> lookAt;
    float fieldOfView = 60;
    // When a solid collider stands between the look-at target and the camera, the camera shows
    // the view from its mirror place across its parent's forward axis if that is clearer, and
    // in any case from just in front of the obstacle, `obstacleMargin` short of it.
    bool avoidObstacles = false;
    float obstacleMargin = 0.3f;
    // Keeps the camera out of the scenery: see CameraPullIn. The ball is `pullInRadius` across
    // half, and the camera regains lost distance at `pullInEaseOut` per second.
    bool pullIn = false;
    float pullInRadius = 0.3f;
    float pullInEaseOut = 3;
    // How quickly per second a Heading camera's heading follows the target's facing.
    float headingFollow = 1.5f;
    // A fighter facing further than this from the heading (degrees) is stepping sideways or
    // walking toward the camera: the heading stays, rather than swinging round after it (with
    // movement relative to the camera, following a sidestep would run the fighter in circles).
    static constexpr float kHeadingFollowCone = 60;
    // Once the player has left the move axis alone this long (seconds), nothing moves relative
    // to the camera, so no circle can come of following: a fighter turned round further than
    // `kFacingTheCamera` (degrees) to fight something behind him is followed round at
    // `kUnsteeredFollow` per second until he is seen from that far round, three quarters from
    // behind, he and his opponent side by side, rather than the camera watching his face over
    // the opponent's back. The wait keeps a crowd fight, where he turns from one opponent to the
    // next, from swinging the view about; a fighter turned sideways stays seen from the side.
    static constexpr float kUnsteeredBeforeFollow = 1.5f;
    static constexpr float kFacingTheCamera = 110;
    static constexpr float kUnsteeredFollow = 1.0f;
    // A move axis shorter than this is left alone (a resting stick's drift).
    static constexpr float kSteeringAxis = 0.1f;
    // How quickly per second the heading swings to where there is room while a wall squeezes the
    // camera (see RoomyHeading).
    static constexpr float kSqueezedFollow = 3;
    // The swing is over this near (degrees) to the heading it swings to.
    static constexpr float kSwingDone = 10;
    // Set while the fighter backs off or circles: the heading stays where it is.
    bool holdHeading = false;
    // A Heading camera the player turns with the right stick (degrees per second at full tilt)
    // and the mouse, while the window holds it (degrees per pixel); 0 turns nothing.
    float stickTurnRate = 0;
    float mouseTurn = 0;

private:
    // Where the camera can stand to see `target` from `desired`, or as near as obstacles allow.
    Vec3 ClearPosition(const Vec3& desired, const Vec3& target) const;
    // The free distance from `target` toward `from`, up to the whole way.
    static float FreeDistance(const Vec3& target, const Vec3& from);
    // `position` reflected across the vertical plane through the parent's forward axis.
    Vec3 Mirrored(const Vec3& position) const;

    Vec3 FollowPlace(const Transform& target, float deltaTime);
    // Where the pull-in sweeps from: the look-at point, or the nearest place short of it on the
    // way up from the followed object's feet when it has gone into the scenery.
    Vec3 PullInOrigin(const Vec3& aim) const;
    // The heading the camera swings to when a wall presses it in; see the definition.
    float RoomyHeading(const Transform& target, float facing) const;
    // Where the pull-in leaves the camera that wants to stand at `wanted`, looking at `aim`.
    Vec3 PulledInPlace(const Vec3& aim, const Vec3& wanted, float deltaTime);
    // `wanted` raised over `origin` where the room behind at the origin's height is short of the
    // way back to it (the scenery leaves `freeToWanted` of the way to it); see the definition.
    Vec3 LiftedPlace(const Vec3& origin, const Vec3& wanted, float freeToWanted, float deltaTime);
    // Whether the camera has risen over a wall behind the fighter to well above its usual height.
    bool lifted() const { return _heldReach >= 0 && _heldReach < CameraPullIn::kSqueezed * _reach; }
    // Whether the camera is still risen at all: a swing goes on past its end until it is not.
    bool cramped() const { return _heldReach >= 0 && _heldReach < CameraLift::kRoomy * _reach; }
    // The least way back the camera keeps when lifted, so it still looks along the heading.
    static constexpr float kMinReach = 0.05f;
    // How far above the followed object's feet that way starts, beyond the ball's radius, so the
    // ball starts clear of the floor.
    static constexpr float kFeetClearance = 0.05f;
    // The width of the line that tells whether the head has gone past a face.
    static constexpr float kThinLine = 0.01f;

    static inline std::vector<VirtualCamera*> _active;
    CameraPullIn _pullIn;
    // How long (seconds) the player has left the move axis alone.
    float _unsteeredFor = 0;
    // The room behind the fighter the camera keeps (see LiftedPlace), -1 before the first, and
    // the way back it wants.
    float _heldReach = -1;
    float _reach = 0;
    // Where the last pull-in swept from, and the heading a swing heads for.
    Vec3 _origin{0};
    float _swingTo = 0;
    float _heading = 0;
    bool _hasHeading = false;
    bool _swinging = false;
    static inline std::uint64_t _nextStamp = 1;
    std::uint64_t _activationStamp = 0;
};

}  // namespace ff

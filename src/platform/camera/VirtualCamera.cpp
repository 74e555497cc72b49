#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraLift.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(VirtualCamera)

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("followOffset", &VirtualCamera::followOffset);
    t.Field("followSpace", &VirtualCamera::followSpace);
    t.Field("lookAt", &VirtualCamera::lookAt);
    t.Field("fieldOfView", &VirtualCamera::fieldOfView);
    t.Field("avoidObstacles", &VirtualCamera::avoidObstacles);
    t.Field("obstacleMargin", &VirtualCamera::obstacleMargin);
    t.Field("pullIn", &VirtualCamera::pullIn);
    t.Field("pullInRadius", &VirtualCamera::pullInRadius);
    t.Field("pullInEaseOut", &VirtualCamera::pullInEaseOut);
    t.Field("headingFollow", &VirtualCamera::headingFollow);
    t.Field("holdHeading", &VirtualCamera::holdHeading);
    t.Field("stickTurnRate", &VirtualCamera::stickTurnRate);
    t.Field("mouseTurn", &VirtualCamera::mouseTurn);
    t.Operation("TurnHeading", &VirtualCamera::TurnHeading);
    t.Operation("SetLookAt", &VirtualCamera::SetLookAt);
}

VirtualCamera::~VirtualCamera() {
    std::erase(_active, this);
}

void VirtualCamera::OnActivate() {
    _activationStamp = _nextStamp++;
    _pullIn.Reset();
    _heldReach = -1;
    _hasHeading = false;
    _swinging = false;
    if (std::find(_active.begin(), _active.end(), this) == _active.end())
        _active.push_back(this);
}

void VirtualCamera::OnDeactivate() {
    std::erase(_active, this);
}

VirtualCamera* VirtualCamera::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _active) {
        if (!camera->isActiveAndEnabled())
            continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->_activationStamp > best->_activationStamp))
            best = camera;
    }
    return best;
}

namespace {

// Degrees about the up axis that `rotation` faces, 0 along +z.
float HeadingOf(const Quat& rotation) {
    const Vec3 forward = rotation * math::Forward;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// The turn from `from` to `to` the short way round, in -180..180 degrees.
float ShortestTurn(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

}  // namespace

void VirtualCamera::TurnHeading(float degrees) {
    _heading = std::remainder(_heading + degrees, 360.0f);
}

Vec3 VirtualCamera::FollowPlace(const Transform& t, float deltaTime) {
    switch (followSpace) {
        case FollowSpace::World:
            return t.position() + followOffset;
        case FollowSpace::Target:
            return t.position() + t.rotation() * followOffset;
        case FollowSpace::Heading:
            break;
    }
    const float facing = HeadingOf(t.rotation());
    const Input* input = Input::Current();
    if (input && _hasHeading)
        TurnHeading(input->lookStick().x * stickTurnRate * deltaTime + input->lookMouse().x * mouseTurn);
    const bool steering = input && glm::length(input->moveAxis()) >= kSteeringAxis;
    _unsteeredFor = steering ? 0 : _unsteeredFor + deltaTime;
    if (!_hasHeading) {
        _heading = facing;
        _hasHeading = true;
    }
    // Pressed against a wall (the fighter backed into it, or turned round and walked toward the
    // camera), the camera swings round to where there is room, behind the fighter if it can, and
    // goes on until it is there.
    if (pullIn && (_pullIn.squeezed() || lifted())) {
        _swinging = true;
        _swingTo = RoomyHeading(t, facing);
    }
    if (_swinging && std::abs(ShortestTurn(_heading, _swingTo)) <= kSwingDone && !cramped())
        _swinging = false;
    const float turn = ShortestTurn(_heading, facing);
    if (_swinging)
        TurnHeading(ShortestTurn(_heading, _swingTo) * std::clamp(kSqueezedFollow * deltaTime, 0.0f, 1.0f));
    else if (!holdHeading && std::abs(turn) < kHeadingFollowCone)
        TurnHeading(turn * std::clamp(headingFollow * deltaTime, 0.0f, 1.0f));
    else if (!holdHeading && _unsteeredFor >= kUnsteeredBeforeFollow && std::abs(turn) > kFacingTheCamera)
        TurnHeading(turn * std::clamp(kUnsteeredFollow * deltaTime, 0.0f, 1.0f));
    return t.position() + math::AngleAxis(_heading, math::Up) * followOffset;
}

CameraPose VirtualCamera::UpdatePose(float deltaTime) {
    Transform& own = transform();
    if (SceneObject* target = follow.Get())
        own.SetPosition(FollowPlace(target->transform(), deltaTime));
    SceneObject* target = lookAt.Get();
    if (!target)
        return {own.position(), own.rotation(), fieldOfView};
    const Vec3 aim = target->transform().position();
    // The transform keeps its authored place; only the pose shown steps round an obstacle, so the
    // next time the camera is placed it starts from the same framing.
    Vec3 position = avoidObstacles ? ClearPosition(own.position(), aim) : own.position();
    if (pullIn)
        position = PulledInPlace(aim, position, deltaTime);
    const Vec3 toTarget = aim - position;
    if (glm::length(toTarget) > 1e-5f) {
        const Quat rotation = math::LookRotation(toTarget);
        if (!avoidObstacles && !pullIn)
            own.SetRotation(rotation);
        return {position, rotation, fieldOfView};
    }
    return {position, own.rotation(), fieldOfView};
}

// A fighter knocked down with its back to a wall can lie with its head through the wall's face:
// swept from there, the ball would start inside the wall and find nothing in its way. Its feet
// are kept clear of walls by its own body, so the way up from them to the head stops at the face.
// Only a head really past a face moves the start: a thin line from the feet must cross one. A
// fighter merely standing beside a counter or under a sign keeps the head as the start, since the
// ball's own width would otherwise catch them on the way up.
Vec3 VirtualCamera::PullInOrigin(const Vec3& aim) const {
    const SceneObject* target = follow.Get();
    if (!target)
        return aim;
    const Vec3 feet = target->transform().position() + math::Up * (pullInRadius + kFeetClearance);
    const float whole = glm::distance(feet, aim);
    if (whole < 1e-5f || CameraPullIn::FreeDistance(feet, aim, kThinLine) >= whole)
        return aim;
    return feet + (aim - feet) / whole * CameraPullIn::FreeDistance(feet, aim, pullInRadius);
}

// Straight behind the fighter is best (the controls' forward is then the fighter's), so that is
// taken when there is room there; else the nearest turn from it that has the room, the way nearer
// the present heading first: a side view along a wall, or, driven into a corner, three quarters
// round from the room's side. In a dead end none has: the camera stays behind and risen (see
// LiftedPlace). It never swings round to face the fighter straight on: what it fights is in
// front of it.
float VirtualCamera::RoomyHeading(const Transform& t, float facing) const {
    for (const float step : {0.0f, 45.0f, 90.0f, 135.0f}) {
        const bool leftFirst = std::abs(ShortestTurn(_heading, facing + step)) <=
                               std::abs(ShortestTurn(_heading, facing - step));
        for (const float side : {leftFirst ? step : -step, leftFirst ? -step : step}) {
            const float heading = std::remainder(facing + side, 360.0f);
            const Vec3 place = t.position() + math::AngleAxis(heading, math::Up) * followOffset;
            if (CameraLift::Roomy(_origin, place, pullInRadius))
                return heading;
        }
    }
    return facing;
}

// The way from the origin to the usual place is swept once: it tells whether the camera must
// rise, and a camera that need not stands on that way, which the pull-in then needs no new sweep of.
Vec3 VirtualCamera::PulledInPlace(const Vec3& aim, const Vec3& wanted, float deltaTime) {
    _origin = PullInOrigin(aim);
    const float free = CameraPullIn::FreeDistance(_origin, wanted, pullInRadius);
    const Vec3 lifted = LiftedPlace(_origin, wanted, free, deltaTime);
    const float freeToLifted =
        lifted == wanted ? free : CameraPullIn::FreeDistance(_origin, lifted, pullInRadius);
    return _pullIn.PlaceWithin(_origin, lifted, freeToLifted, pullInEaseOut, deltaTime);
}

// With its back to a wall, the fighter leaves the camera no room behind: swept in from there, it
// would end at the back of the head. It rises instead (CameraLift), still along the heading, so
// the controls keep their directions. The room is taken at once when it shrinks and regained at
// the pull-in's pace, so a post passed behind the fighter does not bob the view.
Vec3 VirtualCamera::LiftedPlace(const Vec3& origin, const Vec3& wanted, float freeToWanted, float deltaTime) {
    const Vec3 line = wanted - origin;
    _reach = glm::length(math::Flat(line));
    if (_reach < kMinReach || line.y < 0) {
        _heldReach = -1;
        return wanted;
    }
    const float room = CameraLift::Reach(origin, wanted, pullInRadius, kMinReach, freeToWanted);
    _heldReach = CameraPullIn::Next(_heldReach, room, pullInEaseOut, deltaTime);
    return CameraLift::Place(origin, wanted, _heldReach);
}

float VirtualCamera::FreeDistance(const Vec3& target, const Vec3& from) {
    const Vec3 line = from - target;
    const float length = glm::length(line);
    if (length < 1e-5f)
        return 0;
    RaycastHit hit;
    return Physics::Raycast(target, line / length, length, hit) ? hit.distance : length;
}

Vec3 VirtualCamera::Mirrored(const Vec3& position) const {
    const SceneObject* parent = object().parent();
    if (!parent)
        return position;
    const Transform& frame = parent->transform();
    Vec3 local = glm::inverse(frame.rotation()) * (position - frame.position());
    local.x = -local.x;
    return frame.position() + frame.rotation() * local;
}

Vec3 VirtualCamera::ClearPosition(const Vec3& desired, const Vec3& target) const {
    const float whole = glm::length(desired - target);
    if (whole < 1e-5f)
        return desired;
    const float free = FreeDistance(target, desired);
    if (free >= whole)
        return desired;
    const Vec3 mirror = Mirrored(desired);
    const float mirrorWhole = glm::length(mirror - target);
    const float mirrorFree = FreeDistance(target, mirror);
    if (mirrorFree >= mirrorWhole)
        return mirror;
    const bool useMirror = mirrorFree > free;
    const Vec3 from = useMirror ? mirror : desired;
    const float reach = std::max((useMirror ? mirrorFree : free) - obstacleMargin, 0.0f);
    return target + glm::normalize(from - target) * reach;
}

}  // namespace ff

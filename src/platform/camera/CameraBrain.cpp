/*
 * Moves the camera on its object each frame by asking the best virtual camera for a pose, blending
 * toward it and adding the shake last. The unshaken pose is kept between ticks, as it is both what
 * is shown and where the next blend starts. With no virtual camera to show, the transform is left
 * to whoever moves it, apart from the shake.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

CameraPose Blend(const CameraPose& a, const CameraPose& b, float t) {
    return {math::Lerp(a.position, b.position, t), math::Slerp(a.rotation, b.rotation, t),
            math::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

// Starts and ends with zero slope: a quarter of the way through a blend, t = 0.25 gives 0.15625.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

FF_REGISTER_TYPE(CameraBrain)

void CameraBrain::Describe(TypeBuilder<CameraBrain>& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend);
    t.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
    t.Property("IsBlending", &CameraBrain::isBlending);
}

CameraBrain::~CameraBrain() {
    std::erase(_active, this);
}

void CameraBrain::OnActivate() {
    if (std::find(_active.begin(), _active.end(), this) == _active.end())
        _active.push_back(this);
}

void CameraBrain::OnDeactivate() {
    std::erase(_active, this);
    _shake.Clear();
}

void CameraBrain::AfterUpdate() {
    const Clock& clock = Engine::Current().clock();
    // The unscaled delta affects blending and following only; shakes are always timed by game
    // time, the clock their impulses were stamped with.
    Tick(ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime(), clock.time());
}

void CameraBrain::Tick(float deltaTime, double time) {
    // Takes the starting pose from the scene, so a first tick without a virtual camera leaves the
    // object in place.
    if (!_hasPose) {
        _pose = {transform().position(), transform().rotation(), _pose.fieldOfView};
        if (const Camera* camera = GetComponent<Camera>())
            _pose.fieldOfView = camera->fieldOfView;
        _hasPose = true;
    }
    VirtualCamera* best = VirtualCamera::Best();
    if (best != _live.Get()) {
        // The first camera ever shown is a cut; later switches blend from wherever the camera is.
        _blendFrom = _pose;
        // Time is not advanced on the tick of the switch, so a blend's first frame shows exactly
        // the pose it leaves.
        _blendElapsed = 0;
        _blendDuration = _hadLive ? std::max(defaultBlend, 0.0f) : 0;
        _live = best;
        _hadLive = _hadLive || best;
    } else if (_blendElapsed < _blendDuration) {
        _blendElapsed += std::max(deltaTime, 0.0f);
    }
    if (best) {
        // The target is asked for anew on each tick, so a blend homes in on a virtual camera that
        // is itself moving.
        const CameraPose target = best->UpdatePose(deltaTime);
        _pose = _blendElapsed < _blendDuration
                    ? Blend(_blendFrom, target, EaseInOut(_blendElapsed / _blendDuration))
                    : target;
    }
    Apply(_shake.OffsetAt(time));
}

void CameraBrain::Apply(const Vec3& shake) {
    Transform& own = transform();
    // The transform still holds the last tick's shake. Without taking it off, each offset would
    // pile onto the one before and the camera would drift.
    if (!_live) {
        // Nothing to show: the camera stays where it was put, and only the shake moves it.
        _pose.position = own.position() - _appliedShake;
        _pose.rotation = own.rotation();
    }
    own.SetPositionAndRotation(_pose.position + shake, _pose.rotation);
    _appliedShake = shake;
    if (Camera* camera = GetComponent<Camera>(); camera && _live)
        camera->fieldOfView = _pose.fieldOfView;
}

}  // namespace ff

#pragma once
// Drives the camera on its object from the virtual cameras: it shows the active virtual camera
// with the highest priority, and when that changes it blends position, rotation and field of
// view from where the camera was to the new one over `defaultBlend` seconds (eased in and out;
// the first camera it ever shows is a cut). Camera shakes from impulse sources are added on top.
// It works in AfterUpdate, once Update, navigation and animation have moved what the cameras
// follow.
#include <vector>

#include "platform/camera/CameraShake.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Component.h"

namespace ff {

class CameraBrain : public Component {
    FF_TYPE(CameraBrain, Component)
public:
    static void Describe(TypeBuilder<CameraBrain>& t);
    ~CameraBrain() override;

    static const std::vector<CameraBrain*>& Active() { return _active; }

    void OnActivate() override;
    void OnDeactivate() override;
    void AfterUpdate() override;

    // One step of `deltaTime` seconds at game time `time` (AfterUpdate passes the frame's).
    void Tick(float deltaTime, double time);
    void AddImpulse(const CameraImpulse& impulse) { _shake.Add(impulse); }

    VirtualCamera* liveCamera() const { return _live.Get(); }
    bool isBlending() const { return _live && _blendElapsed < _blendDuration; }
    // The pose shown before shakes.
    const CameraPose& pose() const { return _pose; }

    // Seconds a switch between virtual cameras takes; 0 cuts.
    float defaultBlend = 0.5f;
    // Blends in real time, so they run on while the game is paused.
    bool ignoreTimeScale = false;

private:
    void Apply(const Vec3& shake);

    static inline std::vector<CameraBrain*> _active;
    Ref<VirtualCamera> _live;
    bool _hadLive = false;
    bool _hasPose = false;
    CameraPose _pose;
    CameraPose _blendFrom;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    Vec3 _appliedShake{0};
    CameraShake _shake;
};

}  // namespace ff

#include "platform/camera/VirtualCamera.h"

#include <algorithm>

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
    t.Operation("SetLookAt", &VirtualCamera::SetLookAt);
}

VirtualCamera::~VirtualCamera() { std::erase(_active, this); }

void VirtualCamera::OnActivate() {
    _activationStamp = _nextStamp++;
    if (std::find(_active.begin(), _active.end(), this) == _active.end()) _active.push_back(this);
}

void VirtualCamera::OnDeactivate() { std::erase(_active, this); }

VirtualCamera* VirtualCamera::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _active) {
        if (!camera->isActiveAndEnabled()) continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->_activationStamp > best->_activationStamp))
            best = camera;
    }
    return best;
}

CameraPose VirtualCamera::UpdatePose() {
    Transform& own = transform();
    if (SceneObject* target = follow.Get()) {
        const Transform& t = target->transform();
        const Vec3 offset = followSpace == FollowSpace::Target ? t.rotation() * followOffset : followOffset;
        own.SetPosition(t.position() + offset);
    }
    if (SceneObject* target = lookAt.Get()) {
        const Vec3 toTarget = target->transform().position() - own.position();
        if (glm::length(toTarget) > 1e-5f) own.SetRotation(math::LookRotation(toTarget));
    }
    return {own.position(), own.rotation(), fieldOfView};
}

}  // namespace ff

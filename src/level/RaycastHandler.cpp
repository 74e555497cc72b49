/*
 * Polls the pointer each frame and, on a Mouse0 press, casts a ray through the pointed pixel into
 * the scene. The object hit is passed to RaiseFor, which picks a channel by the cube's type and
 * raises it. A missing input, camera, hit, cube or channel ends the click quietly.
 */
#include "level/RaycastHandler.h"

#include "level/Cube.h"
#include "level/GameEvent.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(RaycastHandler)

void RaycastHandler::Describe(TypeBuilder<RaycastHandler>& t) {
    t.Field("redHitEvent", &RaycastHandler::redHitEvent);
    t.Field("greenHitEvent", &RaycastHandler::greenHitEvent);
}

void RaycastHandler::Update() {
    const Input* input = Input::Current();
    if (!input || !input->GetKeyDown(KeyCode::Mouse0))
        return;
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    // Through the pointer, not along the camera's axis: under a perspective lens only the ray
    // through the pixel meets what is drawn there.
    const CameraRay ray = camera->ScreenPointToRay(input->pointerPosition(), Screen::size());
    if (!Physics::Raycast(ray.origin, ray.direction, kMaxDistance, hitInfo))
        return;
    if (const SceneObject* hit = hitInfo.object())
        RaiseFor(*hit);
}

void RaycastHandler::RaiseFor(const SceneObject& hit) const {
    const Cube* cube = hit.GetComponent<Cube>();
    if (!cube)
        return;
    // Bound by reference, so no shared_ptr is copied. A type other than Red goes to the green
    // channel, as a newly added one would.
    const std::shared_ptr<GameEvent>& channel =
        cube->type == Cube::CubeType::Red ? redHitEvent : greenHitEvent;
    if (channel)
        channel->Raise();
}

}  // namespace ff

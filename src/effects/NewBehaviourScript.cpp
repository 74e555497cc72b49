/*
 * Each frame reads the world positions of two objects and logs the signed angle between them,
 * skipping the frame while either reference is empty.
 */
#include "effects/NewBehaviourScript.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(NewBehaviourScript)

void NewBehaviourScript::Describe(TypeBuilder<NewBehaviourScript>& t) {
    t.Field("to", &NewBehaviourScript::to);
    t.Field("from", &NewBehaviourScript::from);
}

float NewBehaviourScript::SignedAngleAboutForward(const Vec3& fromPosition, const Vec3& toPosition) {
    const float angle = math::Angle(fromPosition, toPosition);
    // Swapping the points reverses the cross product and so the sign; a dot product of 0 leaves
    // the angle positive.
    return glm::dot(glm::cross(fromPosition, toPosition), math::Forward) < 0 ? -angle : angle;
}

void NewBehaviourScript::Update() {
    if (!to || !from)
        return;
    Log::Write(
        std::to_string(SignedAngleAboutForward(from->transform().position(), to->transform().position())));
}

}  // namespace ff

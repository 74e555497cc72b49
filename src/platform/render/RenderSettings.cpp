/*
 * Registers RenderSettings with the reflection system, tying its sky, fog, rim light, shadow
 * distance and priority values to names.
 */
#include "platform/render/RenderSettings.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(RenderSettings)

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    // Each name is a string separate from the member, so renaming a member leaves the described
    // name as it was.
    t.Field("skyTop", &RenderSettings::skyTop);
    t.Field("skyHorizon", &RenderSettings::skyHorizon);
    t.Field("skyBottom", &RenderSettings::skyBottom);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogStart", &RenderSettings::fogStart);
    t.Field("fogEnd", &RenderSettings::fogEnd);
    t.Field("rimColor", &RenderSettings::rimColor);
    t.Field("rimStrength", &RenderSettings::rimStrength);
    t.Field("shadowDistance", &RenderSettings::shadowDistance);
    t.Field("priority", &RenderSettings::priority);
}

}  // namespace ff

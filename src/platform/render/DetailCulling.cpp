/*
 * Registers the component and describes its single setting, minPixels, to the type registry.
 */
#include "platform/render/DetailCulling.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(DetailCulling)

void DetailCulling::Describe(TypeBuilder<DetailCulling>& t) {
    t.Field("minPixels", &DetailCulling::minPixels);
}

}  // namespace ff

/*
 * Gives the image's fields their names for reflection; the class has no behaviour of its own, so
 * these values are plain data for whatever reads them.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("color", &Image::color);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("cornerRadius", &Image::cornerRadius);
    t.Field("outlineWidth", &Image::outlineWidth);
    t.Field("outlineColor", &Image::outlineColor);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Field("edgeFade", &Image::edgeFade);
    t.Field("picture", &Image::picture);
}

}  // namespace ff

/*
 * Registers the button type and exposes its press to reflection as an operation named Press.
 */
#include "platform/services/AdOverlayButton.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(AdOverlayButton)

void AdOverlayButton::Describe(TypeBuilder<AdOverlayButton>& t) {
    t.Operation("Press", &AdOverlayButton::Press);
}

}  // namespace ff

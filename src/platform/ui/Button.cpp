/*
 * Exposes the button's fields to reflection and turns a press into a hook call, a failure with its
 * reason, or both.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Button)

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("pressed", &Button::pressed);
    t.Field("cancel", &Button::cancel);
    t.Field("onClick", &Button::onClick);
    t.Field("onRefused", &Button::onRefused);
}

Status Button::Press() {
    if (!object().activeInHierarchy())
        return Failure(object().Path() + " is not active");
    if (!enabled())
        return Failure(object().Path() + " has its button disabled");
    // Tested last, so onRefused runs only for an active, enabled button.
    if (!interactable) {
        onRefused.Invoke();
        return Failure(object().Path() + " is not interactable");
    }
    onClick.Invoke();
    return {};
}

}  // namespace ff

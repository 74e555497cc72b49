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

std::optional<std::string> Button::Press() {
    if (!object().activeInHierarchy())
        return object().Path() + " is not active";
    if (!enabled())
        return object().Path() + " has its button disabled";
    if (!interactable) {
        onRefused.Invoke();
        return object().Path() + " is not interactable";
    }
    onClick.Invoke();
    return std::nullopt;
}

}  // namespace ff

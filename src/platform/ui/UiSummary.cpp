// What a reference to a user-interface object shows in the driver: a label's text, an image's
// fill, a button's interactable flag, a slider's or scroll bar's value.
#include "platform/reflect/ObjectSummary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

const bool registered = [] {
    ObjectSummary::AddExtension([](const SceneObject& object, Json& summary) {
        if (auto* text = object.GetComponent<Text>())
            summary["text"] = text->text;
        if (auto* image = object.GetComponent<Image>())
            summary["fill"] = image->fillAmount;
        if (auto* button = object.GetComponent<Button>())
            summary["interactable"] = button->interactable;
        if (auto* slider = object.GetComponent<Slider>())
            summary["value"] = slider->value();
        if (auto* scrollbar = object.GetComponent<Scrollbar>())
            summary["value"] = scrollbar->value();
    });
    return true;
}();

}  // namespace
}  // namespace ff

/*
 * Each frame turns the progress image's fill into a whole percentage and writes it to the text
 * component on the same object.
 */
#include "menus/LoadingCounter.h"

#include <cmath>
#include <string>

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(LoadingCounter)

void LoadingCounter::Describe(TypeBuilder<LoadingCounter>& t) {
    t.Field("progressImg", &LoadingCounter::progressImg);
}

void LoadingCounter::Start() {
    _text = GetComponent<Text>();
}

// A fill of 0.125 gives 12.5 and reads "12%"; 0.375 gives 37.5 and reads "38%".
std::string LoadingCounter::PercentText(float fill) {
    // nearbyint rounds halves to even in the default rounding mode.
    const auto percent = static_cast<long>(std::nearbyint(fill * 100.0f));
    return std::to_string(percent) + "%";
}

void LoadingCounter::Update() {
    if (_text && progressImg)
        _text->text = PercentText(progressImg->fillAmount);
}

}  // namespace ff

#pragma once
// The loading screen's percentage label: follows the fill of the screen's progress image, which
// the screen's own animation drives.
#include "platform/scene/Component.h"

namespace ff {

class Image;
class Text;

class LoadingCounter : public Component {
    FF_TYPE(LoadingCounter, Component)
public:
    static void Describe(TypeBuilder<LoadingCounter>& t);

    void Start() override;
    void Update() override;
    // "57%" for a fill of 0.57; a value exactly halfway goes to the even neighbour.
    static std::string PercentText(float fill);

    Ref<Image> progressImg;

private:
    Ref<Text> _text;
};

}  // namespace ff

#pragma once
// A coloured image on the user interface; fillAmount (0..1) shows a part of it, as health bars
// and progress fills do. Rounded corners and an outline give panels and buttons their shape;
// an edge fade turns a full-screen image into a vignette.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class Image : public Component {
    FF_TYPE(Image, Component)
public:
    static void Describe(TypeBuilder<Image>& t);

    Color color{1, 1, 1, 1};
    float fillAmount = 1;
    // In reference pixels; 0 draws square corners and no outline.
    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    // Whether the image catches pointer presses (and so covers what is under it); off for
    // overlays that only show, such as a full-screen flash.
    bool raycastTarget = true;
    // In reference pixels; above 0 the colour is full at the edges and fades out over this
    // distance inward, leaving the middle clear: a vignette over the screen.
    float edgeFade = 0;
    // A picture file in the content folder ("assets/pictures/level01.png") drawn over the
    // rectangle, tinted by `color`; empty draws the flat colour. Pictures are square-cornered.
    std::string picture;
};

}  // namespace ff

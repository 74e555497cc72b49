#pragma once
// Marks a clickable cube of the click demo with its colour.
#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"

namespace ff {

class Cube : public Component {
    FF_TYPE(Cube, Component)
public:
    // (Named CubeType because every component's Type() is its type information.)
    enum class CubeType { Red = 0, Green = 1 };
    static void Describe(TypeBuilder<Cube>& t);

    CubeType type = CubeType::Red;
};

FF_ENUM_NAMES(Cube::CubeType, "Red", "Green");

}  // namespace ff

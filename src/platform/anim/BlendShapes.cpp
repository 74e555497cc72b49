/*
 * Keeps a list of weights alongside a list of shape names, matched by index. The weights may be
 * the shorter list, so reads treat a missing entry as 0 and writes fill the gap first.
 */
#include "platform/anim/BlendShapes.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(BlendShapes)

void BlendShapes::Describe(TypeBuilder<BlendShapes>& t) {
    t.Field("shapeNames", &BlendShapes::shapeNames);
    t.Field("weights", &BlendShapes::weights);
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount())
        return;
    // Grows the list to one weight per shape, with new entries at 0, so the write below stays in
    // bounds.
    if (weights.size() < shapeNames.size())
        weights.resize(shapeNames.size(), 0.f);
    weights[static_cast<size_t>(index)] = std::clamp(weight, 0.f, 100.f);
}

float BlendShapes::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= weights.size() || index >= blendShapeCount())
        return 0;
    return weights[static_cast<size_t>(index)];
}

int BlendShapes::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < shapeNames.size(); ++i)
        if (shapeNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace ff

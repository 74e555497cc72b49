#pragma once
// The blend-shape weights of a mesh (face shapes of a fighter's head), 0..100 each; the renderer
// reads them, code sets them by index.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace ff {

class BlendShapes : public Component {
    FF_TYPE(BlendShapes, Component)
public:
    static void Describe(TypeBuilder<BlendShapes>& t);

    int blendShapeCount() const { return static_cast<int>(shapeNames.size()); }
    // An index out of range does nothing (reads 0); weights are clamped to 0..100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    int GetBlendShapeIndex(std::string_view name) const;

    std::vector<std::string> shapeNames;
    std::vector<float> weights;  // one per shape; missing entries read 0
};

}  // namespace ff

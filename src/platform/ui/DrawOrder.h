#pragma once
// Which of two user-interface elements is drawn over the other: canvases by sortOrder, then
// within the hierarchy children over their parents and later siblings over earlier ones. Pointer
// hit testing uses the same order, so what is seen on top is what is touched.
namespace ff {

class SceneObject;

// Negative when `a` is drawn below `b`, positive when above, 0 for the same object or elements
// that do not share a scene.
int CompareDrawOrder(const SceneObject& a, const SceneObject& b);

}  // namespace ff

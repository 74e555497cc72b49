#pragma once
// Where a user-interface element sits on its canvas, as one point: the centre of its rectangle in
// the canvas's reference pixels. The coin fly-in moves its pieces between such points.
#include "platform/math/Math.h"

namespace ff {

class SceneObject;

namespace ui {

Vec2 CentreOf(const SceneObject& element);
// Shifts the element (by its RectTransform's offset) so that its centre lands on `centre`; an
// element without a RectTransform fills its parent and cannot move on its own.
void MoveCentreTo(SceneObject& element, Vec2 centre);

}  // namespace ui
}  // namespace ff

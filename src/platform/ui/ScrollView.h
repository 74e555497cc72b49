#pragma once
// A view onto content wider than itself: the content slides sideways as its scroll bar moves,
// and the bar's handle shows where the view is. The player scrolls it as on a phone: a drag moves
// the content with the finger and a flick carries on and slows to a stop; the wheel, keys and a
// gamepad scroll it in steps, and a focused element inside it is brought into view.
#include "platform/scene/Component.h"

namespace ff {

class RectTransform;
class Scrollbar;
class SceneObject;

class ScrollView : public Component {
    FF_TYPE(ScrollView, Component)
public:
    static void Describe(TypeBuilder<ScrollView>& t);

    void Update() override;
    void AfterUpdate() override;
    // The content's offset for a scroll value: 0 shows its left end, 1 its right end.
    float ContentOffset(float value) const;
    // How far the content can travel, in reference pixels.
    float Range() const;

    // Moves the view `pixels` (reference pixels) toward the content's right end; negative goes
    // back. Stops a flick that is still carrying on.
    void ScrollBy(float pixels);
    // Moves by `pages` widths of the view.
    void ScrollPages(float pages);
    // A drag: the pointer moved `pixels` to the right (reference pixels) and the content follows.
    void BeginDrag();
    void DragBy(float pixels);
    // The finger lifts: the content carries on at the drag's speed and slows down.
    void EndDrag();
    // Scrolls the least that shows `element` (inside the content) whole, with a small margin.
    void ScrollIntoView(const SceneObject& element);
    bool dragging() const { return _dragging; }
    // Reference pixels per second the view still travels after a flick.
    float flickSpeed() const { return _velocity; }

    // The share of the flick's speed lost per second: higher stops sooner.
    static constexpr float kFriction = 4;
    // A flick slower than this (reference pixels per second) has come to rest.
    static constexpr float kRestSpeed = 20;

    Ref<RectTransform> content;
    Ref<Scrollbar> scrollbar;
    Ref<RectTransform> handle;

private:
    void TrackDragSpeed(float deltaTime);
    void CarryOn(float deltaTime);
    void MoveValue(float pixels);

    bool _dragging = false;
    float _dragThisFrame = 0;
    float _velocity = 0;
};

}  // namespace ff

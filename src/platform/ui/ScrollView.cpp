/*
 * Scrolls content sideways, with the scroll bar's value as the one record of position. Drags,
 * steps and flicks all go through MoveValue, which changes that value; AfterUpdate then turns it
 * into the content's offset and the handle's anchors. During a drag, DragBy gathers the frame's
 * travel and Update makes a speed of it. After EndDrag, Update spends that speed as a flick until
 * it dies out.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace ff {

FF_REGISTER_TYPE(ScrollView)

namespace {
// Room left beside an element brought into view, in reference pixels.
constexpr float kIntoViewMargin = 40;
// How much of a frame's drag speed replaces the speed measured before (smooths a shaky finger).
constexpr float kDragSpeedWeight = 0.6f;
}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content);
    t.Field("scrollbar", &ScrollView::scrollbar);
    t.Field("handle", &ScrollView::handle);
    t.Operation("ScrollBy", &ScrollView::ScrollBy);
    t.Operation("ScrollPages", &ScrollView::ScrollPages);
}

float ScrollView::Range() const {
    if (!content)
        return 0;
    const float viewWidth = Canvas::RectOf(object()).size().x;
    const float contentWidth = Canvas::RectOf(content->object()).size().x;
    return std::max(0.0f, contentWidth - viewWidth);
}

float ScrollView::ContentOffset(float value) const {
    return -std::clamp(value, 0.0f, 1.0f) * Range();
}

void ScrollView::MoveValue(float pixels) {
    const float range = Range();
    // Content that fits gives a range of 0, which must not reach the division below; the bar is
    // then not marked as moved by the player.
    if (!scrollbar || range <= 0)
        return;
    // Set before SetValue, so that listeners run by the change already see it.
    scrollbar->playerMoved = true;
    scrollbar->SetValue(scrollbar->value() + pixels / range);
}

void ScrollView::ScrollBy(float pixels) {
    _velocity = 0;
    MoveValue(pixels);
}

void ScrollView::ScrollPages(float pages) {
    ScrollBy(pages * Canvas::RectOf(object()).size().x);
}

void ScrollView::BeginDrag() {
    _dragging = true;
    _dragThisFrame = 0;
    _velocity = 0;
}

void ScrollView::DragBy(float pixels) {
    if (!_dragging)
        BeginDrag();
    _dragThisFrame += pixels;
    // The value moves against the finger: with a range of 600, dragging 30 to the right lowers it
    // by 0.05.
    MoveValue(-pixels);
}

void ScrollView::EndDrag() {
    _dragging = false;
    if (std::abs(_velocity) < kRestSpeed)
        _velocity = 0;
}

void ScrollView::ScrollIntoView(const SceneObject& element) {
    const Rect view = Canvas::RectOf(object());
    const Rect shown = Canvas::RectOf(element);
    float shift = 0;
    // When both edges stick out, the left one wins. For a view from 0 to 1000, an element ending
    // at 1100 gives a shift of 1100 - 960 = 140.
    if (shown.min.x < view.min.x + kIntoViewMargin)
        shift = shown.min.x - (view.min.x + kIntoViewMargin);
    else if (shown.max.x > view.max.x - kIntoViewMargin)
        shift = shown.max.x - (view.max.x - kIntoViewMargin);
    if (shift != 0)
        ScrollBy(shift);
}

void ScrollView::TrackDragSpeed(float deltaTime) {
    // With no time passed, the travel stays gathered for the next frame.
    if (deltaTime <= 0)
        return;
    // The content moves against the finger's travel on the bar's scale: a drag right scrolls left.
    const float speed = -_dragThisFrame / deltaTime;
    // A steady 500 per second reads as 300 after the first frame and 420 after the second.
    _velocity = kDragSpeedWeight * speed + (1 - kDragSpeedWeight) * _velocity;
    _dragThisFrame = 0;
}

void ScrollView::CarryOn(float deltaTime) {
    if (_velocity == 0 || deltaTime <= 0)
        return;
    // SetValue clamps at the ends, so an unchanged value after the move means the flick has
    // nowhere left to go.
    const float before = scrollbar ? scrollbar->value() : 0;
    MoveValue(_velocity * deltaTime);
    // Exponential decay slows the flick at the same rate whatever the frame length: about 37% of
    // the speed is left after a quarter of a second.
    _velocity *= std::exp(-kFriction * deltaTime);
    // At either end, or slow enough, the flick is over.
    const bool stuck = scrollbar && scrollbar->value() == before;
    if (stuck || std::abs(_velocity) < kRestSpeed)
        _velocity = 0;
}

void ScrollView::Update() {
    // Real time: a list still scrolls smoothly while the game is paused.
    const float deltaTime = Engine::Current().clock().unscaledDeltaTime();
    if (_dragging)
        TrackDragSpeed(deltaTime);
    else
        CarryOn(deltaTime);
}

void ScrollView::AfterUpdate() {
    if (!content || !scrollbar)
        return;
    const float value = scrollbar->value();
    content->anchoredPosition.x = ContentOffset(value);
    if (handle) {
        const float size = std::clamp(scrollbar->size, 0.0f, 1.0f);
        // The handle travels only the part of the bar it does not cover: size 0.2 at value 0.5
        // spans 0.4 to 0.6.
        handle->anchorMin.x = value * (1 - size);
        handle->anchorMax.x = handle->anchorMin.x + size;
    }
}

}  // namespace ff

#pragma once
// Where a UI object lies in its canvas: its rectangle in its own space (the pivot at the origin) and the
// map from that space into the canvas (origin at the canvas's lower-left corner, y up, one unit a
// pixel). PlaceInCanvas computes it from the anchors, pivot, anchoredPosition and sizeDelta of the
// object and its ancestors up to `canvasRoot`, whose rectangle is taken as `canvasSize` (the screen or
// the camera's target); localScale and the rotation about z apply about each pivot.
//
// This is the drawing code's one place for that computation, kept apart so that a fuller layout (a
// canvas scaler, layout groups) can stand in for it.

#include "engine/Affine2D.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace engine {

struct CanvasPlacement {
    Rect rect;            // in the object's own space
    Affine2D toCanvas;    // own space to canvas space
};

// `object` must be `canvasRoot` or below it; an ancestor without a RectTransform is passed through as
// a plain transform (position and scale).
CanvasPlacement PlaceInCanvas(const Transform& object, const Transform& canvasRoot, Vector2 canvasSize);
// The rectangle of an object placed under `parent`.
CanvasPlacement PlaceChild(const Transform& child, const CanvasPlacement& parent);

}  // namespace engine

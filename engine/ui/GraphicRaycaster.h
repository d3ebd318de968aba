#pragma once
// Finds the UI graphics under a screen point, topmost first: the order in which FrameRenderer draws
// them, reversed. Canvases are taken as the renderer takes them (camera and world-space canvases
// before the screen-space overlay ones, each set by sortingOrder, lower first; a canvas below another
// canvas is part of it unless it overrides sorting, Canvas::isLayer); within a canvas, hierarchy order
// then render queue. A camera or world-space canvas that a camera drew on the screen is hit through that
// camera (Canvas::screenPlacement): only inside the camera's part of the screen, at the place of its
// world that the camera shows there.
//
// A graphic is hit when it is the drawn graphic of its object (the first enabled one), has
// raycastTarget set, lies on an active object, every CanvasGroup above lets raycasts through, and its
// rectangle (RectTransform::PixelRect) holds the point. A point outside the rectangle of a Mask or a
// RectMask2D hits nothing below it; a Mask without an enabled graphic hides its whole subtree, as it
// does when drawing. Main thread only.

#include <vector>

#include "engine/ui/RaycastResult.h"
#include "engine/core/Vector2.h"

namespace engine {

class Engine;

class GraphicRaycaster {
public:
    // Every graphic of `engine` under `screenPoint` (pixels from the bottom-left corner), topmost first.
    static std::vector<RaycastResult> RaycastAll(Engine& engine, Vector2 screenPoint);
};

}  // namespace engine

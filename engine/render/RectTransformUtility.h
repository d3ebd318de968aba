#pragma once
// Maps screen points (pixels from the screen's bottom-left corner, as pointer positions are) into the
// space of a RectTransform: through the canvas the rectangle is on and, for a canvas that a camera
// draws, through that camera. Main thread only.

#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;

class RectTransformUtility {
public:
    // The point in `rect`'s own space (its pivot at the origin, y up, canvas units) under `screenPoint`.
    // On an overlay canvas, or without a camera, the screen is the canvas's world; on a camera canvas the
    // point goes back through `camera`'s view of it (its part of the screen, or of its target texture).
    // False, with `localPoint` left alone, when the mapping cannot be undone (a rectangle scaled to
    // nothing) or the point is not finite.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
};

}  // namespace engine

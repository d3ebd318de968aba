#pragma once
// One graphic under a screen point, as the event system's raycast reports it.

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {

struct RaycastResult {
    Handle<GameObject> gameObject;  // the graphic's object
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;          // the root canvas it is drawn in
    Vector2 screenPosition;
    // The place in drawing order over the whole screen: higher is drawn later, on top.
    int depth = 0;
};

}  // namespace engine

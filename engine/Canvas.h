#pragma once
// The root of a UI tree: the objects below a canvas are drawn into it, in the canvas's sorting order.
// Nothing is drawn yet; the host finds its canvases ("Canvas_UI", "Canvas_Share") by object name.
// Scene files name it "Canvas", with the fields renderMode ("ScreenSpaceOverlay",
// "ScreenSpaceCamera", "WorldSpace") and sortingOrder (an integer).

#include <string>

#include "engine/Behaviour.h"

namespace engine {

class FieldReader;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    std::string TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvases with a higher order are drawn on top.
    int sortingOrder = 0;

    // The field reader of the component registry.
    static void ReadFields(Canvas& canvas, FieldReader& fields);
};

}  // namespace engine

#pragma once
// The root of a UI tree: the objects below a canvas are drawn into it, in the canvas's sorting order.
// The host finds its canvases ("Canvas_UI", "Canvas_Share") by object name. Scene files name it
// "Canvas", with the fields renderMode ("ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace") and
// sortingOrder (an integer).
//
// A root canvas in screen-space overlay mode covers the screen: before each frame's drawing (and when
// it is enabled) the layout rebuilder sizes its RectTransform to the screen divided by the scale
// factor, centred, and scales it by that factor, so that world space below it is screen pixels from
// the bottom-left corner. The scale factor comes from a CanvasScaler on the same object, or is
// scaleFactor as set.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Rect.h"

namespace engine {

class FieldReader;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    std::string TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvases with a higher order are drawn on top.
    int sortingOrder = 0;

    // UI units to screen pixels; at least a small positive value.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value);
    // The screen area the canvas covers, in pixels: the whole screen.
    Rect pixelRect() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // Sizes and scales the canvas's rectangle to the screen (see above); the rebuilder calls it.
    void UpdateRootRect();

    // The field reader of the component registry.
    static void ReadFields(Canvas& canvas, FieldReader& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1;
};

}  // namespace engine

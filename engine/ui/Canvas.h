#pragma once
// The root of a UI tree: the objects below a canvas are drawn into it, in the canvas's sorting order.
// The host finds its canvases ("Canvas_UI", "Canvas_Share") by object name. Scene files name it
// "Canvas", with the fields renderMode ("ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"),
// sortingOrder (an integer) and overrideSorting.
//
// A canvas below another one is part of it, drawn and hit in its place in the hierarchy, unless it
// overrides sorting: then it is a layer of its own (isLayer()), drawn and hit-tested among the root
// canvases by its sortingOrder and left out of the canvas above it (whose masks do not cut it; its
// CanvasGroups still fade it). An open drop-down list is such a layer above everything else.
//
// A root canvas covers the picture it is drawn into: its RectTransform is sized to the picture divided
// by the scale factor, centred, and scaled by that factor, so that world space below it is the
// picture's pixels from the bottom-left corner. A "WorldSpace" canvas that a camera draws is the
// exception: it keeps its own rectangle, placed in the camera's world (FrameRenderer). For a root canvas in screen-space overlay mode the
// picture is the screen, and the layout rebuilder fits it before each frame's drawing (and when it is
// enabled); the renderer fits any root canvas to the picture (or the camera's part of it) it draws
// the canvas into. The scale factor comes from a CanvasScaler on the same object (for the picture's
// size), or is scaleFactor as set.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Rect.h"
#include "engine/core/TypeName.h"

namespace engine {

class Engine;
class CloneMap;
class FieldReader;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    ENGINE_TYPE_NAME("Canvas")

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvases with a higher order are drawn on top.
    int sortingOrder = 0;
    // A nested canvas sorts by its own sortingOrder as a layer of its own (see above).
    bool overrideSorting = false;

    // UI units to screen pixels; at least a small positive value.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value);
    // The screen area the canvas covers, in pixels: the whole screen.
    Rect pixelRect() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // Drawn and hit-tested as a layer of its own: enabled, and overriding sorting or without an enabled
    // canvas above it.
    bool isLayer() const;
    // The topmost enabled canvas above this one (this one when there is none): its render mode and its
    // object's layer say which pictures a layer is drawn into, and it is the one fitted to them.
    const Canvas& layerRoot() const;
    // The layers of `engine`'s active objects, lower sortingOrder first (in the order of the objects
    // where two are equal): the order in which they are drawn.
    static std::vector<Canvas*> Layers(Engine& engine);
    // Sizes and scales the canvas's rectangle to the screen (see above) when it is a root overlay
    // canvas; the rebuilder calls it.
    void UpdateRootRect();
    // Sizes and scales the rectangle of a root canvas (whatever its render mode) to a picture of
    // `pixels`; true when that changed the rectangle.
    bool FitRootRect(Vector2 pixels);

    // Where a camera last drew this canvas on the screen: the map from its world space to screen pixels
    // (from the bottom-left corner) and the camera's part of the screen. The renderer sets it at every
    // screen draw (none for overlay canvases and canvases no camera drew there), and pointer hits on the
    // canvas go through it.
    struct ScreenPlacement {
        Affine2D canvasToScreen;
        Rect area;
    };
    const std::optional<ScreenPlacement>& screenPlacement() const { return _placement; }
    void SetScreenPlacement(std::optional<ScreenPlacement> placement) { _placement = placement; }

    // The field reader of the component registry.
    static void ReadFields(Canvas& canvas, FieldReader& fields);
    static void CopyFields(const Canvas& from, Canvas& to, const CloneMap& map);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1;
    std::optional<ScreenPlacement> _placement;
};

template <>
struct EnumNames<RenderMode> {
    static constexpr EnumName<RenderMode> values[] = {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
        {"WorldSpace", RenderMode::WorldSpace},
    };
};

}  // namespace engine

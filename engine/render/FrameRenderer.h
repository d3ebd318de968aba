#pragma once
// Draws an engine's UI: the cameras, then the canvases, into RGBA frames.
//
// Each enabled camera (lowest depth first) clears its part of its picture (its target render texture,
// else the screen frame) to its background colour and draws the world renderers (Renderer.h) and the
// "ScreenSpaceCamera" and "WorldSpace" canvases on layers it sees, by sorting layer, order and render
// queue. Then the "ScreenSpaceOverlay" canvases are drawn over the screen frame
// (cleared to opaque black first when no camera drew into it). Canvases are drawn by sortingOrder,
// lower first (a canvas under another canvas is part of that one, unless it overrides sorting: then it
// is a layer of its own among the root canvases, Canvas::isLayer); within a canvas the graphics of
// active objects are drawn in hierarchy order, then by their material's render queue. Mask and
// RectMask2D limit what is below them, and the alpha of the CanvasGroups above a graphic multiplies its
// own. A root canvas is fitted to the picture (or the camera's part of
// it) before it is drawn (Canvas::FitRootRect, with its scale factor; a layout that the new size
// reaches is brought up to date first), except a world-space canvas drawn by a camera, which lies in the
// camera's world as its RectTransform places it (world units, seen as the camera sees its renderers);
// each camera canvas drawn on the screen records where (Canvas::screenPlacement) for hit tests, and the objects below are drawn where their RectTransforms
// place them (RectTransform::localToWorld): what is drawn is where the layout put it and where pointer
// events hit it. The immediate-mode GUI (GUI.h) of the behaviours is drawn last, over the screen frame.
//
// When no camera draws into the screen frame, a screen draw redraws only what changed since the last
// one: it lists what every overlay canvas draws (each graphic's vertices in pixels, triangles, texture
// and its revision, clip and mask) and compares the list with the last frame's; the pixels where a
// changed item was or now is are cleared and drawn again, everything else stays as it was, and an
// unchanged screen is not drawn at all. A picture from a render texture counts as changed every time,
// and a frame the GUI drew over is drawn whole the next time. damageTracking turns this off (every
// frame drawn whole, as the benchmarks compare); what is drawn is the same either way.
//
// The frame phase of rendering calls RenderPhase: cameras with a target texture draw every frame; the
// screen frame is drawn only while something wants it (SetScreenWanted: a window, frame files), or on
// demand with DrawScreen. The screen frame has the size of engine::Screen. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/core/RectTransform.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/image/RenderTexture.h"

namespace engine {

class Canvas;
class Camera;
class Renderer;
class Engine;
class RowProgress;

// An engine's renderer is made on first use (Of), and draws in the render phase from then on
// (FrameOrder::kRenderer, after the UI layout).
class FrameRenderer : public EngineSystem {
public:
    explicit FrameRenderer(Engine& engine);
    ~FrameRenderer() override;

    static FrameRenderer& Of(Engine& engine);

    // What one item of a screen draw drew, as the next screen draw compares it (see above).
    struct DrawnItem {
        Rasterizer::PixelRect bounds;
        std::uint64_t signature = 0;
    };
    bool damageTracking = true;
    // The part of the screen the last screen draw drew (pixels from the bottom-left corner); empty when
    // nothing changed.
    const Rect& lastDrawnArea() const { return _lastDamage; }

    // The render phase of a frame.
    void RenderPhase();
    // Draws the screen frame now (cameras without a target, then the overlay canvases) and returns it.
    const RenderTexture& DrawScreen();
    // The screen frame as last drawn (1 x 1 before the first draw).
    const RenderTexture& screen() const { return _screen; }
    // While wanted, RenderPhase draws the screen frame every frame. Counted: each SetScreenWanted(true)
    // is undone by one SetScreenWanted(false).
    void SetScreenWanted(bool wanted);
    bool screenWanted() const { return _screenWanted > 0; }

    // Draws one camera now, as the render phase would (into its target, or into the screen frame when
    // it has none), whether or not it is enabled. With `drawn`, the picture is drawn in bands of rows
    // from the top, each raising `drawn` when it is finished, so that another thread may read the
    // finished rows meanwhile (the pixels are the same either way); `drawn` reaches the picture's
    // height at the end, unless drawing throws.
    void RenderCamera(Camera& camera, RowProgress* drawn = nullptr);

    // Draws `canvases` (in the order given) over what `target` holds, each sized to `area` (pixels of
    // the target from its lower-left corner).
    static void DrawCanvases(const std::vector<Canvas*>& canvases, RenderTexture& target, const Rect& area);

private:
    // Draws the cameras into their targets (those without one only when `screen`); true when one drew
    // into the screen frame.
    bool DrawCameras(bool screen);
    void DrawCamera(Camera& camera, const std::vector<Canvas*>& canvases, const std::vector<Renderer*>& renderers,
                    RowProgress* drawn);
    void DrawOverlays(bool screenCleared);
    // Draws the overlay canvases into the screen frame where they changed; false when nothing did.
    bool DrawOverlaysChanged();

    Engine& _engine;
    FrameHook _hook;
    RenderTexture _screen{1, 1, "Screen"};
    int _screenWanted = 0;
    std::vector<DrawnItem> _lastItems;
    bool _lastValid = false;
    Rect _lastDamage;
};

}  // namespace engine

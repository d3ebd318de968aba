#pragma once
// Draws canvases into a picture: the screen frame, or its target render texture when one is set. It
// clears its part of the picture (`rect`, fractions of the picture: 0, 0, 1, 1 is all of it) to its
// background colour, then draws the canvases in "ScreenSpaceCamera" or "WorldSpace" mode on layers of
// its culling mask, sized to that part, in their sorting order. Cameras draw in order of depth, lower
// first; screen-overlay canvases are drawn on the screen after every camera. It draws the world
// renderers on its layers too (Renderer.h): orthographicSize is half the height of its view in world
// units, and the camera's position is at the centre of the view, looking along z without perspective
// (its rotation is not used). UI canvases are laid out in pixels. Scene files name it "Camera", with the fields backgroundColor, depth, cullingMask and
// orthographicSize.
//
// Camera::main() is the scene's main camera: the enabled camera drawing to the screen (no target
// texture) with the lowest depth, the first found where two are equal; Render() draws one camera at
// once, outside the frame's render phase (a capture into a target of its own).

#include <string>

#include "engine/core/Affine2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/image/RenderTexture.h"
#include "engine/core/TypeName.h"

namespace engine {

class Canvas;
class CloneMap;
class Engine;
class FieldReader;

class Camera : public Behaviour {
public:
    ENGINE_TYPE_NAME("Camera")

    Color backgroundColor = Color::black();
    float depth = 0;
    int cullingMask = -1;
    float orthographicSize = 5;

    RenderTexture* targetTexture() const { return _target.TryGet(); }
    void SetTargetTexture(RenderTexture* texture) { _target = Handle<RenderTexture>(texture); }
    Rect rect() const { return _rect; }
    // Throws std::invalid_argument unless the rectangle is finite with a positive size.
    void SetRect(Rect rect);
    // `rect` in pixels of a picture of that size, cut to the picture (rounded to whole pixels).
    Rect PixelRect(int width, int height) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1); }

    // The main camera of the current engine (see above), or nullptr.
    static Camera* main();
    static Camera* MainOf(Engine& engine);
    // Draws what the camera sees into its target texture now (into the screen frame without one).
    void Render();
    // From the world space of `canvas` (a camera canvas this camera draws into `area`, pixels of its
    // picture from the lower-left corner) to those pixels: a screen-space canvas covers the area, a
    // world-space one lies in the camera's world.
    Affine2D CanvasToScreen(const Canvas& canvas, const Rect& area) const;

    static void ReadFields(Camera& camera, FieldReader& fields);
    static void CopyFields(const Camera& from, Camera& to, const CloneMap& map);

protected:
    // A camera makes its engine's renderer draw from the next frame on.
    void Awake() override;

private:
    Handle<RenderTexture> _target;
    Rect _rect{0, 0, 1, 1};
};

}  // namespace engine

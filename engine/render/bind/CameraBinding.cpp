// engine.Camera: draws camera-space canvases into the screen or a render texture.

#include "engine/render/Camera.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Camera>("engine.Camera")
        .Base<Behaviour>()
        .Field("backgroundColor", &Camera::backgroundColor)
        .Doc("The colour the camera clears its part of the picture to.")
        .Field("depth", &Camera::depth)
        .Doc("The drawing order among cameras: lower first.")
        .Field("cullingMask", &Camera::cullingMask)
        .Doc("Bits of the layers whose canvases and renderers the camera draws.")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Doc("Half the height of the view in world units.")
        .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture)
        .Doc("The render texture the camera draws into, or nil for the screen.")
        .Property("rect", &Camera::rect, &Camera::SetRect)
        .Doc("The camera's part of the picture in fractions (0, 0, 1, 1 is all of it); raises an error unless "
             "finite with a positive size.")
        .StaticProperty("main", [] { return Camera::main(); })
        .Doc("The enabled camera drawing to the screen with the lowest depth, or nil.")
        .Method("Render", &Camera::Render)
        .Doc("Draws what the camera sees into its target texture (or the screen frame) now.");
}

const lua::BindingRegistrar registrar{"engine.Camera", Bind};

}  // namespace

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
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture)
        .Property("rect", &Camera::rect, &Camera::SetRect)
        .StaticProperty("main", [] { return Camera::main(); })
        .Method("Render", &Camera::Render);
}

const lua::BindingRegistrar registrar{"engine.Camera", Bind};

}  // namespace

// engine.Canvas and engine.RenderMode: the root of a UI tree.

#include "engine/ui/Canvas.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<RenderMode>("engine.RenderMode");
    b.Class<Canvas>("engine.Canvas")
        .Base<Behaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
        .Property("pixelRect", &Canvas::pixelRect)
        .Property("isRootCanvas", &Canvas::isRootCanvas);
}

const lua::BindingRegistrar registrar{"engine.Canvas", Bind};

}  // namespace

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
        .Doc("How the canvas is drawn: ScreenSpaceOverlay, ScreenSpaceCamera or WorldSpace (engine.RenderMode).")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Doc("Drawing order among canvases: higher on top.")
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Doc("Whether a nested canvas sorts by its own sortingOrder instead of its parent's.")
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
        .Doc("UI units to screen pixels; a CanvasScaler on the object sets it.")
        .Property("pixelRect", &Canvas::pixelRect)
        .Doc("The screen area the canvas covers, in pixels.")
        .Property("isRootCanvas", &Canvas::isRootCanvas)
        .Doc("Whether no canvas is above this one.");
}

const lua::BindingRegistrar registrar{"engine.Canvas", Bind};

}  // namespace

// engine.CanvasScaler: the scale factor of a canvas from the screen size.

#include "engine/ui/CanvasScaler.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<CanvasScaler>("engine.CanvasScaler")
        .Base<Behaviour>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Doc("How the canvas's scale factor is chosen (engine.CanvasScaler.ScaleMode).")
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
        .Doc("The scale factor used in constant pixel size mode.")
        .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
        .Doc("The resolution the UI was laid out for, in scale-with-screen-size mode.")
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Doc("How the screen is matched against the reference resolution (engine.CanvasScaler.ScreenMatchMode).")
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
        .Doc("Blend between matching the width (0) and the height (1) of the reference resolution.");
    b.Enum<CanvasScaler::ScaleMode>("engine.CanvasScaler.ScaleMode");
    b.Enum<CanvasScaler::ScreenMatchMode>("engine.CanvasScaler.ScreenMatchMode");
}

const lua::BindingRegistrar registrar{"engine.CanvasScaler", Bind};

}  // namespace

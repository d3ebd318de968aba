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
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
        .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight);
    b.Enum<CanvasScaler::ScaleMode>("engine.CanvasScaler.ScaleMode");
    b.Enum<CanvasScaler::ScreenMatchMode>("engine.CanvasScaler.ScreenMatchMode");
}

const lua::BindingRegistrar registrar{"engine.CanvasScaler", Bind};

}  // namespace

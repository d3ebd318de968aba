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
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    b.Enum<CanvasScaler::ScaleMode>("engine.CanvasScaler.ScaleMode");
    b.Enum<CanvasScaler::ScreenMatchMode>("engine.CanvasScaler.ScreenMatchMode");
}

const lua::BindingRegistrar registrar{"engine.CanvasScaler", Bind};

}  // namespace

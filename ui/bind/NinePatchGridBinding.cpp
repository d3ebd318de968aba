// NinePatchGrid: Init and RefreshCellSize, as the scripts that fill a grid call them.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "ui/NinePatchGrid.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<NinePatchGrid>("NinePatchGrid")
        .Base<engine::Behaviour>()
        .Method("Init", &NinePatchGrid::Init, {"originCellSize", "maxSplitLevel"})
        .Method("RefreshCellSize", &NinePatchGrid::RefreshCellSize, {"cellNum"});
}

const lua::BindingRegistrar registrar{"NinePatchGrid", Bind};

}  // namespace

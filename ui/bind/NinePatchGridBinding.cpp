// NinePatchGrid: Init and RefreshCellSize, as the scripts that fill a grid call them.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "ui/NinePatchGrid.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<NinePatchGrid>("NinePatchGrid")
        .Base<engine::Behaviour>()
        .Method("Init", &NinePatchGrid::Init, {"originCellSize", "maxSplitLevel"})
        .Doc("Takes the object's grid layout, sets its cell size to `originCellSize` and keeps both values for "
             "RefreshCellSize.",
             {{"originCellSize", "the size one cell alone has"},
              {"maxSplitLevel", "most cells a side; beyond it cells keep their size"}})
        .Method("RefreshCellSize", &NinePatchGrid::RefreshCellSize, {"cellNum"})
        .Doc("Resizes the grid's cells so that `cellNum` cells fill the square of one: ceil(sqrt(cellNum)) a side; "
             "nothing before Init or below 1.",
             {{"cellNum", "how many cells the grid shows"}});
}

const lua::BindingRegistrar registrar{"NinePatchGrid", Bind};

}  // namespace

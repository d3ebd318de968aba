// engine.GridLayoutGroup and its enumerations.

#include "engine/ui/GridLayoutGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;
using Grid = GridLayoutGroup;

void Bind(lua::Binder& b) {
    b.Class<Grid>("engine.GridLayoutGroup")
        .Base<LayoutGroup>()
        .Property("startCorner", &Grid::startCorner, &Grid::SetStartCorner)
        .Property("startAxis", &Grid::startAxis, &Grid::SetStartAxis)
        .Property("cellSize", &Grid::cellSize, &Grid::SetCellSize)
        .Property("spacing", &Grid::spacing, &Grid::SetSpacing)
        .Property("constraint", &Grid::constraint, &Grid::SetConstraint)
        .Property("constraintCount", &Grid::constraintCount, &Grid::SetConstraintCount);
    b.Enum<Grid::Corner>("engine.GridLayoutGroup.Corner");
    b.Enum<Grid::Axis>("engine.GridLayoutGroup.Axis");
    b.Enum<Grid::Constraint>("engine.GridLayoutGroup.Constraint");
}

const lua::BindingRegistrar registrar{"engine.GridLayoutGroup", Bind};

}  // namespace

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
        .Doc("The corner the first child is placed in (engine.GridLayoutGroup.Corner).")
        .Property("startAxis", &Grid::startAxis, &Grid::SetStartAxis)
        .Doc("Whether rows (Horizontal) or columns (Vertical) are filled first (engine.GridLayoutGroup.Axis).")
        .Property("cellSize", &Grid::cellSize, &Grid::SetCellSize)
        .Doc("The size every child is given.")
        .Property("spacing", &Grid::spacing, &Grid::SetSpacing)
        .Doc("The gap between cells, across and down.")
        .Property("constraint", &Grid::constraint, &Grid::SetConstraint)
        .Doc("Whether the columns or rows are fixed in number, or flexible (engine.GridLayoutGroup.Constraint).")
        .Property("constraintCount", &Grid::constraintCount, &Grid::SetConstraintCount)
        .Doc("How many columns or rows a fixed constraint has.");
    b.Enum<Grid::Corner>("engine.GridLayoutGroup.Corner");
    b.Enum<Grid::Axis>("engine.GridLayoutGroup.Axis");
    b.Enum<Grid::Constraint>("engine.GridLayoutGroup.Constraint");
}

const lua::BindingRegistrar registrar{"engine.GridLayoutGroup", Bind};

}  // namespace

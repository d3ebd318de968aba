#pragma once
// Sizes a grid layout's rectangle for `childNum` cells in one row (isHorizontal) and/or one column
// (isVertical): (spacing + cell size) times childNum on that axis, keeping the anchors. Each cell
// counts one spacing, the last one included, and the grid's padding is not counted. The caller sets
// childNum and calls CalculateGridSize.
//
// Scene fields: "grid" (a reference to the grid layout), "isHorizontal", "isVertical", "childNum".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"

namespace engine {
class FieldReader;
class GridLayoutGroup;
}  // namespace engine

class GridAutoSize : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("GridAutoSize")

    engine::Handle<engine::GridLayoutGroup> grid;
    bool isHorizontal = false;
    bool isVertical = false;
    int childNum = 0;

    // Does nothing without a grid (unset or destroyed).
    void CalculateGridSize();

    static void ReadFields(GridAutoSize& size, engine::FieldReader& fields);
};

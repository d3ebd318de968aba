#pragma once
// Shrinks the cells of its object's grid layout so that 1, up to 4, up to 9 (and so on) cells fill the
// square one cell of originCellSize fills: n = ceil(sqrt(cellNum)) cells a side, each originCellSize / n,
// for n up to the largest split level; beyond it the cells keep their size. The caller sets it up with
// Init once the grid is there.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/TypeName.h"

namespace engine {
class CloneMap;
class GridLayoutGroup;
}

class NinePatchGrid : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("NinePatchGrid")

    // Takes the object's grid layout (none: later refreshes do nothing), keeps both values and sets the
    // grid's cell size to `originCellSize`.
    void Init(engine::Vector2 originCellSize, int maxSplitLevel);
    // Resizes the cells for `cellNum` cells. Does nothing before Init, without a grid, or for a count
    // below 1 (which has no square to fill).
    void RefreshCellSize(int cellNum);

    static void CopyFields(const NinePatchGrid& from, NinePatchGrid& to, const engine::CloneMap& map);

private:
    engine::Handle<engine::GridLayoutGroup> _grid;
    engine::Vector2 _originCellSize;
    int _maxSplitLevel = 0;
};

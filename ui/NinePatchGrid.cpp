#include "ui/NinePatchGrid.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<NinePatchGrid>(nullptr, &NinePatchGrid::CopyFields);
}  // namespace

void NinePatchGrid::Init(engine::Vector2 originCellSize, int maxSplitLevel) {
    _grid = engine::Handle<engine::GridLayoutGroup>(gameObject().GetComponent<engine::GridLayoutGroup>());
    _originCellSize = originCellSize;
    _maxSplitLevel = maxSplitLevel;
    if (engine::GridLayoutGroup* grid = _grid.TryGet()) grid->SetCellSize(originCellSize);
}

void NinePatchGrid::RefreshCellSize(int cellNum) {
    engine::GridLayoutGroup* grid = _grid.TryGet();
    if (!grid || cellNum < 1) return;
    const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cellNum))));
    if (n > _maxSplitLevel) return;
    grid->SetCellSize({_originCellSize.x / static_cast<float>(n), _originCellSize.y / static_cast<float>(n)});
}

void NinePatchGrid::CopyFields(const NinePatchGrid& from, NinePatchGrid& to, const engine::CloneMap& map) {
    to._grid = map.Map(from._grid);
    to._originCellSize = from._originCellSize;
    to._maxSplitLevel = from._maxSplitLevel;
}

#include "ui/GridCell.h"

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"

namespace {
// The index is the grid's bookkeeping, not a scene setting; a clone shows what the original showed.
const bool registered = engine::ComponentRegistry::Register<GridCell>(
    nullptr, [](const GridCell& from, GridCell& to, const engine::CloneMap&) { to.index = from.index; });
}  // namespace

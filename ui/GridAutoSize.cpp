#include "ui/GridAutoSize.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<GridAutoSize>(
    &GridAutoSize::ReadFields, [](const GridAutoSize& from, GridAutoSize& to, const engine::CloneMap& map) {
        to.grid = map.Map(from.grid);
        to.isHorizontal = from.isHorizontal;
        to.isVertical = from.isVertical;
        to.childNum = from.childNum;
    });
}  // namespace

void GridAutoSize::CalculateGridSize() {
    engine::GridLayoutGroup* layout = grid.TryGet();
    if (!layout) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&layout->transform());
    if (!rect) return;
    const float count = static_cast<float>(childNum);
    if (isHorizontal)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                        (layout->spacing().x + layout->cellSize().x) * count);
    if (isVertical)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        (layout->spacing().y + layout->cellSize().y) * count);
}

void GridAutoSize::ReadFields(GridAutoSize& size, engine::FieldReader& fields) {
    fields.ReadRef("grid", size.grid);
    fields.Read("isHorizontal", size.isHorizontal);
    fields.Read("isVertical", size.isVertical);
    fields.Read("childNum", size.childNum);
}

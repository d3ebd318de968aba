#include "ui/GridView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Instantiate.h"
#include "runtime/Value.h"

namespace {

const bool registered = engine::ComponentRegistry::Register<GridView>(&GridView::ReadFields, &GridView::CopyFields);

// The ceiling as a 32-bit integer; beyond the range (or not a number) it is held at the ends (0).
std::int32_t Ceil(double x) {
    if (std::isnan(x)) return 0;
    const double c = std::ceil(x);
    if (c >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (c <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(c);
}

std::int32_t Trunc(double x) {
    if (std::isnan(x)) return 0;
    return static_cast<std::int32_t>(std::clamp(x, -2147483648.0, 2147483647.0));
}

std::int32_t Abs(std::int32_t v) { return v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : std::abs(v); }

}  // namespace

void GridView::InitGridView(std::int32_t dataNum, SetCellInfo action) {
    if (!Initialise()) return;
    dataCount = std::max(dataNum, 0);
    delegateSetCellInfo = std::move(action);
    if (pageMode) pageCount = Ceil(dataCount / (static_cast<double>(countInRow) * countInColumn + 0.001));
    CalculateViewSize();
    GenerateCell(CalculateIndex());
}

void GridView::InitLuaGridView(std::int32_t dataNum, lua::Function ctorFunc, lua::Function refreshFunc) {
    if (!Initialise()) return;
    dataCount = std::max(dataNum, 0);
    luaFuncSetCellInfo = std::move(refreshFunc);
    luaFuncCtor = std::move(ctorFunc);
    if (pageMode) pageCount = Ceil(dataCount / (static_cast<double>(countInRow) * countInColumn + 0.001));
    CalculateViewSize();
    GenerateCell(CalculateIndex());
}

void GridView::RefreshGridView() {
    if (!cellTemplate || !Content()) return;
    GenerateCell(CalculateIndex());
}

bool GridView::Initialise() {
    if (!scrollRect) {
        engine::ScrollRect* found = gameObject().GetComponentInChildren<engine::ScrollRect>();
        if (!found) {
            engine::Debug::LogError("scrollRect is null.");
            return false;
        }
        scrollRect = found;
        const engine::Rect view = static_cast<engine::RectTransform&>(found->transform()).rect();
        scrollViewSize = {view.width, view.height};
        _scrollListener = found->onValueChanged->AddListener([this](engine::Vector2) { ScrollViewDidScroll(); });
    }
    if (!cellTemplate) {
        GridCell* found = gameObject().GetComponentInChildren<GridCell>();
        if (!found) {
            engine::Debug::LogError("cellTemplate is null.");
            return false;
        }
        cellTemplate = found;
        found->gameObject().SetActive(false);
    }
    if (!CheckSettings()) return false;
    scrollRect->vertical = gridType == GridType::Vertival;
    scrollRect->horizontal = gridType == GridType::Horizontal;
    if (!canDrag) scrollRect->content = {};
    pageCount = 0;
    dataCount = 0;
    curElementStartIdx = 0;
    curElementEndIdx = 0;
    for (auto& [slot, data] : cellUsedDic) {
        if (GridCell* cell = data.cell.TryGet()) cell->gameObject().SetActive(false);
        cellDeathList.push_back(std::move(data));
    }
    cellList.clear();
    cellUsedDic.clear();
    Content()->SetAnchoredPosition3D({0, 0, 0});
    return true;
}

// Settings the arithmetic divides by: refused here rather than giving a division by zero or a slot
// count of 0.
bool GridView::CheckSettings() const {
    if (!Content()) {
        engine::Debug::LogError("GridView '" + gameObject().name() + "': gridRectTransform is null.");
        return false;
    }
    const bool vertical = gridType == GridType::Vertival;
    const float along = vertical ? cellSize.y : cellSize.x;
    if (!(along > 0) || !std::isfinite(along)) {
        engine::Debug::LogError("GridView '" + gameObject().name() + "': cellSize." + (vertical ? "y" : "x") + " is " +
                                std::to_string(along) + "; the cell size along the scroll axis must be above 0.");
        return false;
    }
    if (countInRow < 1 || countInColumn < 1) {
        engine::Debug::LogError("GridView '" + gameObject().name() + "': countInRow " + std::to_string(countInRow) +
                                " and countInColumn " + std::to_string(countInColumn) + " must both be 1 or more.");
        return false;
    }
    return true;
}

void GridView::CalculateViewSize() {
    engine::RectTransform& content = *Content();
    const bool vertical = gridType == GridType::Vertival;
    double n = 0;
    engine::Vector2 unit;
    if (pageMode) {
        pageSize = {cellSize.x * static_cast<float>(countInRow), cellSize.y * static_cast<float>(countInColumn)};
        unit = pageSize;
        n = pageCount;
    } else {
        pageSize = {0, 0};
        if (vertical) {
            n = Ceil(dataCount / (countInRow + 0.001));
            unit = {cellSize.x * static_cast<float>(countInRow), cellSize.y};
        } else {
            n = Ceil(dataCount / (countInColumn + 0.001));
            unit = {cellSize.x, cellSize.y * static_cast<float>(countInColumn)};
        }
    }
    const double L = Padding.left, R = Padding.right, T = Padding.top, B = Padding.bottom;
    double width, height;
    if (vertical) {
        width = unit.x + L + R + Spacing.x * (countInRow - 1.0);
        height = unit.y * n + T + B + Spacing.y * (n - 1);
    } else {
        width = unit.x * n + L + R + Spacing.x * (n - 1);
        height = unit.y + T + B + Spacing.y * (countInColumn - 1.0);
    }
    content.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, static_cast<float>(width));
    content.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(height));
    gridMaxWH = vertical ? Trunc(static_cast<double>(content.sizeDelta().y) - scrollViewSize.y)
                         : Trunc(static_cast<double>(content.sizeDelta().x) - scrollViewSize.x);
}

GridView::Range GridView::CalculateIndex() {
    const bool vertical = gridType == GridType::Vertival;
    const engine::Vector2 position = Content()->anchoredPosition();
    const double p = vertical ? position.y : position.x;
    const double v = vertical ? scrollViewSize.y : scrollViewSize.x;
    const double pad = vertical ? Padding.top : Padding.left;
    const double sp = vertical ? Spacing.y : Spacing.x;
    const double s = vertical ? static_cast<double>(cellSize.y) * (pageMode ? countInColumn : 1)
                              : static_cast<double>(cellSize.x) * (pageMode ? countInRow : 1);
    const double nearEdge = std::abs(p);
    const double farEdge = vertical ? std::abs(p + v) : std::abs(p - v);
    elementCountOneView = Ceil((v - 1) / (s - 1 + 0.001));
    Range range;
    range.first = Abs(Ceil(std::max(nearEdge - pad + sp, 0.0) / (s + sp) - 1 + 0.001));
    range.last = Abs(Ceil(std::max(sp + (farEdge - pad), 0.0) / (s + sp) + 0.001));
    cellCountInElement = pageMode ? countInRow * countInColumn : vertical ? countInRow : countInColumn;
    const std::int64_t slots = static_cast<std::int64_t>(cellCountInElement) * (static_cast<std::int64_t>(elementCountOneView) + 2);
    realCellCount = static_cast<std::int32_t>(std::max<std::int64_t>(1, std::min<std::int64_t>(dataCount, slots)));
    return range;
}

void GridView::GenerateCell(Range range) {
    if (range.first == curElementStartIdx && range.last == curElementEndIdx) return;
    // The range is recorded once the pass has completed: a fill that throws leaves the old range,
    // so the next refresh or scroll tries the cells again.
    for (std::int64_t e = range.first; e <= range.last; ++e) {
        for (std::int32_t i = 0; i < cellCountInElement; ++i) {
            const std::int64_t wide = e * cellCountInElement + i;
            if (wide >= dataCount) continue;
            const auto d = static_cast<std::int32_t>(wide);
            const std::int32_t k = (d + 1) % realCellCount;
            auto it = cellUsedDic.find(k);
            if (it != cellUsedDic.end() && !it->second.cell) {
                cellUsedDic.erase(it);  // destroyed by someone else: the slot takes another cell
                it = cellUsedDic.end();
            }
            if (it == cellUsedDic.end()) {
                GridCellData data = TakeCell();
                GridCell& cell = *data.cell;
                cell.gameObject().SetActive(true);
                cell.index = -1;
                cellList.push_back(data.cell);
                it = cellUsedDic.emplace(k, std::move(data)).first;
            } else {
                it->second.cell->gameObject().SetActive(true);
            }
            GridCell& cell = *it->second.cell;
            if (d != cell.index) {
                cell.index = d;
                try {
                    if (delegateSetCellInfo) delegateSetCellInfo(cell);
                    if (luaFuncSetCellInfo.IsAlive()) luaFuncSetCellInfo.Call(it->second.luaSelf, &cell);
                } catch (...) {
                    cell.index = -1;  // not filled: the next pass fills it again
                    throw;
                }
            }
            PlaceCell(cell, d);
        }
    }
    curElementStartIdx = range.first;
    curElementEndIdx = range.last;
}

GridView::GridCellData GridView::TakeCell() {
    while (!cellDeathList.empty()) {
        GridCellData data = std::move(cellDeathList.front());
        cellDeathList.pop_front();
        if (data.cell) return data;
    }
    GridCell& made = engine::Instantiate(*cellTemplate, cellTemplate->transform().parent());
    GridCellData data{engine::Handle<GridCell>(made), {}};
    if (luaFuncCtor.IsAlive()) {
        try {
            std::vector<lua::ScriptRef> results = luaFuncCtor.CallForReferences(&made.gameObject());
            if (!results.empty()) data.luaSelf = std::move(results.front());
        } catch (...) {
            // Never taken into use: it goes, rather than waiting without its script object.
            engine().Destroy(made.gameObject());
            throw;
        }
    }
    return data;
}

void GridView::PlaceCell(GridCell& cell, std::int32_t d) {
    const GridCell& tmpl = *cellTemplate;
    engine::Transform* parent = tmpl.transform().parent();
    engine::Transform& t = cell.transform();
    if (t.parent() != parent) t.SetParent(parent);
    t.localScale = tmpl.transform().localScale;
    cell.gameObject().SetName(tmpl.gameObject().name() + std::to_string(cell.index));
    std::int32_t col, row;
    if (gridType == GridType::Vertival) {
        col = d % countInRow;
        row = d / countInRow;
    } else {
        col = d / countInColumn;
        row = d % countInColumn;
    }
    const engine::Vector3 at{static_cast<float>(Padding.left + col * (static_cast<double>(cellSize.x) + Spacing.x)),
                             static_cast<float>(-(Padding.top + row * (static_cast<double>(cellSize.y) + Spacing.y))), 0};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) rect->SetAnchoredPosition3D(at);
    else t.localPosition = at;
}

void GridView::ScrollViewDidScroll() {
    engine::RectTransform* content = Content();
    if (!cellTemplate || !content) return;
    const Range range = CalculateIndex();
    if (range.first == curElementStartIdx) return;
    const engine::Vector2 p = content->anchoredPosition();
    if (gridType == GridType::Horizontal) {
        if (-p.x > gridMaxWH || p.x > 0) return;
    } else {
        if (p.y > gridMaxWH || p.y < 0) return;
    }
    GenerateCell(range);
}

void GridView::OnGoPreviousPage() {
    if (!Content()) return;
    const std::int32_t s = curElementStartIdx;
    if (s <= 0) return;
    if (gridType == GridType::Vertival) StartGlide({0, pageSize.y * static_cast<float>(s - 1), 0});
    else StartGlide({pageSize.x * static_cast<float>(1 - s), 0, 0});
}

void GridView::OnGoNextPage() {
    if (!Content()) return;
    const std::int32_t s = curElementStartIdx;
    if (s >= pageCount - elementCountOneView) return;
    if (gridType == GridType::Vertival) StartGlide({0, pageSize.y * static_cast<float>(s + 1), 0});
    else StartGlide({-pageSize.x * static_cast<float>(s + 1), 0, 0});
}

void GridView::StartGlide(engine::Vector3 target) {
    isGridMoving = true;
    gridAnchorRealTarget = target;
    const engine::Vector3 now = Content()->anchoredPosition3D();
    movingTarget = {target.x - now.x, target.y - now.y, target.z - now.z};
}

void GridView::Update() {
    if (!isGridMoving) return;
    engine::RectTransform* content = Content();
    if (!content) {
        isGridMoving = false;
        return;
    }
    const auto dt = static_cast<float>(engine().time().deltaTime);
    movePassTime += dt;
    if (movePassTime <= moveTotalTime) {
        const float f = dt / moveTotalTime;
        const engine::Vector3 now = content->anchoredPosition3D();
        content->SetAnchoredPosition3D({now.x + movingTarget.x * f, now.y + movingTarget.y * f, now.z + movingTarget.z * f});
    } else {
        content->SetAnchoredPosition3D(gridAnchorRealTarget);
        isGridMoving = false;
        movePassTime = 0;
    }
}

void GridView::OnDestroy() {
    if (engine::ScrollRect* scroll = scrollRect.TryGet()) scroll->onValueChanged->RemoveListener(_scrollListener);
}

void GridView::ReadFields(GridView& grid, engine::FieldReader& fields) {
    fields.ReadEnum("gridType", grid.gridType);
    if (const nlohmann::json* padding = fields.Raw("Padding")) {
        if (!padding->is_object()) fields.Fail("Padding", "expected {\"left\": n, \"right\": n, \"top\": n, \"bottom\": n}");
        engine::FieldReader inner(*padding, fields.PointerTo("Padding"), {});
        inner.Read("left", grid.Padding.left);
        inner.Read("right", grid.Padding.right);
        inner.Read("top", grid.Padding.top);
        inner.Read("bottom", grid.Padding.bottom);
        inner.CheckAllRead();
    }
    fields.Read("Spacing", grid.Spacing);
    fields.Read("cellSize", grid.cellSize);
    fields.Read("countInRow", grid.countInRow);
    fields.Read("countInColumn", grid.countInColumn);
    fields.ReadRef("gridRectTransform", grid.gridRectTransform);
    fields.Read("pageMode", grid.pageMode);
}

// The clone is configured alike and not initialised: its owner initialises it with its own data.
void GridView::CopyFields(const GridView& from, GridView& to, const engine::CloneMap& map) {
    to.gridType = from.gridType;
    to.Padding = from.Padding;
    to.Spacing = from.Spacing;
    to.cellSize = from.cellSize;
    to.countInRow = from.countInRow;
    to.countInColumn = from.countInColumn;
    to.gridRectTransform = map.Map(from.gridRectTransform);
    to.canDrag = from.canDrag;
    to.pageMode = from.pageMode;
    to.moveTotalTime = from.moveTotalTime;
}

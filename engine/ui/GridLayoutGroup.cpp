#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool gridLayoutGroupRegistered = ComponentRegistry::Register<GridLayoutGroup>(&GridLayoutGroup::ReadFields, &GridLayoutGroup::CopyFields);
}  // namespace

namespace {
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Counts from sizes that a file or a script may make absurd (a cell of 1e-30, a size that is not a
// number) stay in the range of int instead of overflowing the conversion.
int ToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
int CeilToInt(float v) { return ToInt(std::ceil(static_cast<double>(v))); }
int FloorToInt(float v) { return ToInt(std::floor(static_cast<double>(v))); }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    const int count = static_cast<int>(children().size());
    _indexOf.clear();
    for (int i = 0; i < count; ++i) _indexOf[children()[static_cast<std::size_t>(i)].Raw()] = i;
    int minColumns = 0, preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f);
    } else {
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const auto horizontal = static_cast<float>(padding().horizontal());
    SetLayoutInputForAxis(horizontal + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          horizontal + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x,
                          -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(children().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        const float width = rectTransform().rect().width;
        const int cellCountX = std::max(
            1, FloorToInt((width - static_cast<float>(padding().horizontal()) + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace =
        static_cast<float>(padding().vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::Arrange() {
    const Vector2 size = rectTransform().rect().size();
    const int count = static_cast<int>(children().size());
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [&](int axis) {
            const float step = At(_cellSize, axis) + At(_spacing, axis);
            if (step <= 0) return INT_MAX;
            const float inner = At(size, axis) - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
            return std::max(1, FloorToInt((inner + At(_spacing, axis) + 0.001f) / step));
        };
        cellCountX = fit(0);
        cellCountY = fit(1);
    }
    Arrangement& a = _arrangement;
    const int lines = [&](int perLine) {
        return perLine <= 0 ? 1 : CeilToInt(static_cast<float>(count) / static_cast<float>(perLine));
    }(_startAxis == Axis::Horizontal ? cellCountX : cellCountY);
    if (_startAxis == Axis::Horizontal) {
        a.cellsPerMainAxis = cellCountX;
        a.actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        a.actualCellCountY = std::clamp(cellCountY, 1, std::max(1, lines));
    } else {
        a.cellsPerMainAxis = cellCountY;
        a.actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        a.actualCellCountX = std::clamp(cellCountX, 1, std::max(1, lines));
    }
    const Vector2 requiredSpace{
        static_cast<float>(a.actualCellCountX) * _cellSize.x + static_cast<float>(a.actualCellCountX - 1) * _spacing.x,
        static_cast<float>(a.actualCellCountY) * _cellSize.y + static_cast<float>(a.actualCellCountY - 1) * _spacing.y};
    a.startOffset = {GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
}

void GridLayoutGroup::PlaceCell(RectTransform& child, int index, int axis) {
    if (axis == 0) {
        // The width pass sizes the cells; the height pass, which knows the rectangle, places them.
        child.SetDriven({0, 1}, {0, 1}, child.anchoredPosition(), _cellSize);
        if (LayoutRebuilder* r = rebuilder()) r->CountPlaced();
        return;
    }
    const Arrangement& a = _arrangement;
    int posX, posY;
    if (_startAxis == Axis::Horizontal) {
        posX = index % a.cellsPerMainAxis;
        posY = index / a.cellsPerMainAxis;
    } else {
        posX = index / a.cellsPerMainAxis;
        posY = index % a.cellsPerMainAxis;
    }
    const int corner = static_cast<int>(_startCorner);
    if (corner % 2 == 1) posX = a.actualCellCountX - 1 - posX;
    if (corner / 2 == 1) posY = a.actualCellCountY - 1 - posY;
    SetChildAlongAxis(child, 0, a.startOffset.x + (_cellSize.x + _spacing.x) * static_cast<float>(posX), _cellSize.x);
    SetChildAlongAxis(child, 1, a.startOffset.y + (_cellSize.y + _spacing.y) * static_cast<float>(posY), _cellSize.y);
}

void GridLayoutGroup::PlaceCells(int axis) {
    const auto& list = children();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (RectTransform* cell = list[i].TryGet()) PlaceCell(*cell, static_cast<int>(i), axis);
}

void GridLayoutGroup::SetLayoutHorizontal() { PlaceCells(0); }

void GridLayoutGroup::SetLayoutVertical() {
    Arrange();
    PlaceCells(1);
}

void GridLayoutGroup::PlaceAgain(const std::vector<RectTransform*>& moved, int axis) {
    for (RectTransform* child : moved)
        if (auto it = _indexOf.find(child); it != _indexOf.end()) PlaceCell(*child, it->second, axis);
}

void GridLayoutGroup::ReadFields(GridLayoutGroup& group, FieldReader& fields) {
    ReadBaseFields(group, fields);
    fields.Read("cellSize", group._cellSize);
    fields.Read("spacing", group._spacing);
    fields.ReadEnum("startCorner", group._startCorner);
    fields.ReadEnum("startAxis", group._startAxis);
    fields.ReadEnum("constraint", group._constraint);
    if (fields.Read("constraintCount", group._constraintCount) && group._constraintCount < 1)
        fields.Fail("constraintCount", "a constraint count is 1 or more");
}

void GridLayoutGroup::CopyFields(const GridLayoutGroup& from, GridLayoutGroup& to, const CloneMap&) {
    CopyBaseFields(from, to);
    to._cellSize = from._cellSize;
    to._spacing = from._spacing;
    to._startCorner = from._startCorner;
    to._startAxis = from._startAxis;
    to._constraint = from._constraint;
    to._constraintCount = from._constraintCount;
}

}  // namespace engine

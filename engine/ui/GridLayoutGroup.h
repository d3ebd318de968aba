#pragma once
// Lays out the children of its object in a grid of equal cells, cellSize each, spacing apart,
// filling rows (startAxis Horizontal) or columns (Vertical) from the startCorner. The number of
// columns or rows is fixed by the constraint, or (Flexible) is as many as fit the rectangle. Every
// child is sized to the cell, whatever its own layout sizes, so a change inside one cell lays out that
// cell alone. Scene files name it "GridLayoutGroup", with the fields padding, childAlignment,
// cellSize, spacing, startCorner ("UpperLeft", "UpperRight", "LowerLeft", "LowerRight"), startAxis
// ("Horizontal", "Vertical"), constraint ("Flexible", "FixedColumnCount", "FixedRowCount") and
// constraintCount (1 or more).

#include <string>
#include <unordered_map>

#include "engine/core/EnumNames.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    ENGINE_TYPE_NAME("GridLayoutGroup")

    Corner startCorner() const { return _startCorner; }
    Axis startAxis() const { return _startAxis; }
    Vector2 cellSize() const { return _cellSize; }
    Vector2 spacing() const { return _spacing; }
    Constraint constraint() const { return _constraint; }
    int constraintCount() const { return _constraintCount; }
    void SetStartCorner(Corner value) { SetProperty(_startCorner, value); }
    void SetStartAxis(Axis value) { SetProperty(_startAxis, value); }
    void SetCellSize(Vector2 value) { SetProperty(_cellSize, value); }
    void SetSpacing(Vector2 value) { SetProperty(_spacing, value); }
    void SetConstraint(Constraint value) { SetProperty(_constraint, value); }
    // At least 1: a smaller count is raised to 1.
    void SetConstraintCount(int value) { SetProperty(_constraintCount, value < 1 ? 1 : value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void PlaceAgain(const std::vector<RectTransform*>& children, int axis) override;

    bool UsesChildRectSize() const override { return false; }
    bool UsesChildLayoutSizes() const override { return false; }
    bool UsesOwnSize() const override { return _constraint == Constraint::Flexible; }

    static void ReadFields(GridLayoutGroup& group, FieldReader& fields);
    static void CopyFields(const GridLayoutGroup& from, GridLayoutGroup& to, const CloneMap& map);

private:
    // Counts and offsets of the last vertical pass, to place single cells again.
    struct Arrangement {
        int cellsPerMainAxis = 1;
        int actualCellCountX = 1, actualCellCountY = 1;
        Vector2 startOffset;
    };
    void Arrange();
    void PlaceCells(int axis);
    void PlaceCell(RectTransform& child, int index, int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
    Arrangement _arrangement;
    std::unordered_map<const RectTransform*, int> _indexOf;  // place of each laid-out child
};

template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr EnumName<GridLayoutGroup::Corner> values[] = {
        {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
        {"UpperRight", GridLayoutGroup::Corner::UpperRight},
        {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
        {"LowerRight", GridLayoutGroup::Corner::LowerRight},
    };
};

template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr EnumName<GridLayoutGroup::Axis> values[] = {
        {"Horizontal", GridLayoutGroup::Axis::Horizontal},
        {"Vertical", GridLayoutGroup::Axis::Vertical},
    };
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr EnumName<GridLayoutGroup::Constraint> values[] = {
        {"Flexible", GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount},
    };
};

}  // namespace engine

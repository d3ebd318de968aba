#pragma once
// The scroll axis and layout of a GridView: Horizontal grids scroll sideways and fill columns of
// countInColumn cells, Vertival ones (so spelled) scroll up and down and fill rows of countInRow cells.

#include <cstdint>

#include "engine/core/EnumNames.h"

enum class GridType : std::int32_t { Horizontal = 0, Vertival = 1 };

template <>
struct engine::EnumNames<GridType> {
    static constexpr EnumName<GridType> values[] = {{"Horizontal", GridType::Horizontal}, {"Vertival", GridType::Vertival}};
};

#pragma once
// One cell object of a GridView: the data index it currently shows. The grid sets it to -1 when it
// takes the cell into use, so that the cell's first fill always happens; scripts read and write it.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

class GridCell : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("GridCell")

    std::int32_t index = 0;
};

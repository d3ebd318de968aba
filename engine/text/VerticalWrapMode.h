#pragma once
// What a label does with lines below its rectangle: leave out every line that does not fit whole
// (Truncate) or show them past the edge (Overflow).

#include "engine/core/EnumNames.h"

namespace engine {

enum class VerticalWrapMode { Truncate, Overflow };

template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr EnumName<VerticalWrapMode> values[] = {
        {"Truncate", VerticalWrapMode::Truncate},
        {"Overflow", VerticalWrapMode::Overflow},
    };
};

}  // namespace engine

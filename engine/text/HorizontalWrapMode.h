#pragma once
// What a label does with a line wider than its rectangle: break it (Wrap) or let it run past the edge.

#include "engine/core/EnumNames.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr EnumName<HorizontalWrapMode> values[] = {
        {"Wrap", HorizontalWrapMode::Wrap},
        {"Overflow", HorizontalWrapMode::Overflow},
    };
};

}  // namespace engine

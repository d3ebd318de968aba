#pragma once
// What a label does with lines below its rectangle: leave out every line that does not fit whole
// (Truncate) or show them past the edge (Overflow).

namespace engine {

enum class VerticalWrapMode { Truncate, Overflow };

}  // namespace engine

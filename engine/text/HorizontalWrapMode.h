#pragma once
// What a label does with a line wider than its rectangle: break it (Wrap) or let it run past the edge.

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

}  // namespace engine

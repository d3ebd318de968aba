#pragma once
// How a tween with several loops plays each loop after the first (Tween::SetLoops).

namespace engine {

enum class LoopType {
    Restart = 0,      // every loop runs from the start value to the end value
    Yoyo = 1,         // loops alternate: forward, then back from the end value to the start value
    Incremental = 2,  // every loop starts where the last one ended and adds the change again
};

}  // namespace engine

#pragma once
// A named state of a controller: the clip it plays (none: a state that drives nothing) and its speed,
// multiplied by the value of a float parameter when the state names one ("Speed", by convention).

#include <string>

namespace engine {

struct AnimatorState {
    static constexpr int kNone = -1;
    std::string name;
    int clip = kNone;            // index into the controller's clips
    float speed = 1;
    int speedParameter = kNone;  // index into the controller's parameters
};

struct AnimatorParameter {
    std::string name;
    float defaultValue = 0;
};

}  // namespace engine

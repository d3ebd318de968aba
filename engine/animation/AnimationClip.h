#pragma once
// A clip: curves over `length` seconds, each driving one property of one object below the animator's
// (`path`, "" for the animator's own object, "Card/Face" for a grandchild). A looping clip repeats; a
// clip that does not loop holds its first pose before its start and its last pose after its end.

#include <string>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationCurve.h"

namespace engine {

struct ClipCurve {
    std::string path;
    PropertyName property;
    AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::vector<ClipCurve> curves;
};

}  // namespace engine

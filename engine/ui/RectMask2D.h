#pragma once
// Clips the drawing of its object and the objects below it to its rectangle (the bounding box of the
// rectangle in the canvas when the object is rotated), inside any clipping above. Scene files name it
// "RectMask2D"; it has no fields.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    ENGINE_TYPE_NAME("RectMask2D")
};

}  // namespace engine

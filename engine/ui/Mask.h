#pragma once
// Limits the drawing of the objects below it to the shape of the graphic on its own object: a child
// pixel is drawn only where that graphic covers it (drawn with an alpha above zero), inside any mask
// above. showMaskGraphic draws the graphic itself too (otherwise it only shapes). A mask without an
// enabled graphic on its object hides everything below it. Scene files name it "Mask", with the field
// showMaskGraphic.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Mask : public Behaviour {
public:
    ENGINE_TYPE_NAME("Mask")

    bool showMaskGraphic = true;

    static void ReadFields(Mask& mask, FieldReader& fields);
    static void CopyFields(const Mask& from, Mask& to, const CloneMap& map);
};

}  // namespace engine

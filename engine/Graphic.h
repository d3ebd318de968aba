#pragma once
// The base of UI components that draw something (Text, Image): a tint colour. Drawing is not done yet;
// the state is what the host and the scripts set and read.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

class FieldReader;

class Graphic : public Behaviour {
public:
    std::string TypeName() const override { return "Graphic"; }

    Color color = Color::white();
    // Whether pointer events may hit it.
    bool raycastTarget = true;

protected:
    Graphic() = default;
    // Reads "color" and "raycastTarget" for the field readers of the graphic types.
    static void ReadGraphicFields(Graphic& graphic, FieldReader& fields);
};

}  // namespace engine

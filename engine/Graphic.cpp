#include "engine/Graphic.h"

#include "engine/FieldReader.h"

namespace engine {

void Graphic::ReadGraphicFields(Graphic& graphic, FieldReader& fields) {
    fields.Read("color", graphic.color);
    fields.Read("raycastTarget", graphic.raycastTarget);
}

}  // namespace engine

#include "engine/ui/Mask.h"

#include "engine/core/FieldReader.h"

namespace engine {

void Mask::ReadFields(Mask& mask, FieldReader& fields) { fields.Read("showMaskGraphic", mask.showMaskGraphic); }

}  // namespace engine

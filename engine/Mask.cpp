#include "engine/Mask.h"

#include "engine/FieldReader.h"

namespace engine {

void Mask::ReadFields(Mask& mask, FieldReader& fields) { fields.Read("showMaskGraphic", mask.showMaskGraphic); }

}  // namespace engine

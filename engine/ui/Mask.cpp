#include "engine/ui/Mask.h"

#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
const bool rectMask2DRegistered = ComponentRegistry::Register<RectMask2D>();
}  // namespace

namespace {
const bool maskRegistered = ComponentRegistry::Register<Mask>(&Mask::ReadFields);
}  // namespace

void Mask::ReadFields(Mask& mask, FieldReader& fields) { fields.Read("showMaskGraphic", mask.showMaskGraphic); }

}  // namespace engine

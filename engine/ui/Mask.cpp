#include "engine/ui/Mask.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
const bool rectMask2DRegistered = ComponentRegistry::Register<RectMask2D>(nullptr, CopyNothing);
}  // namespace

namespace {
const bool maskRegistered = ComponentRegistry::Register<Mask>(&Mask::ReadFields, &Mask::CopyFields);
}  // namespace

void Mask::ReadFields(Mask& mask, FieldReader& fields) { fields.Read("showMaskGraphic", mask.showMaskGraphic); }

void Mask::CopyFields(const Mask& from, Mask& to, const CloneMap&) { to.showMaskGraphic = from.showMaskGraphic; }

}  // namespace engine

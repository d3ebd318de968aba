#include "ui/Rotate.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<Rotate>(nullptr, engine::CopyNothing);
}  // namespace

void Rotate::Start() { angle = transform().localEulerAngles; }

void Rotate::Update() {
    angle.y += static_cast<float>(engine::Time::deltaTime() * 100.0);
    transform().localEulerAngles = angle;
}

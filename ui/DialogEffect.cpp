#include "ui/DialogEffect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<DialogEffect>(
    &DialogEffect::ReadFields, [](const DialogEffect& from, DialogEffect& to, const engine::CloneMap&) {
        to.duration = from.duration;
        to.ease = from.ease;
    });
}  // namespace

void DialogEffect::Start() { transform().localScale = engine::Vector3{0, 0, 0}; }

void DialogEffect::OnEnable() {
    StopGrowing();
    _grow = engine::TweenShortcuts::Scale(transform(), engine::Vector3::one(), duration);
    _grow->SetEase(ease);
}

void DialogEffect::OnDisable() {
    // A grow still under way would undo the shrink.
    StopGrowing();
    transform().localScale = engine::Vector3{0, 0, 0};
}

void DialogEffect::StopGrowing() {
    if (_grow) _grow->Kill();
    _grow.reset();
}

void DialogEffect::ReadFields(DialogEffect& effect, engine::FieldReader& fields) {
    fields.Read("duration", effect.duration);
    fields.ReadEnum("ease", effect.ease);
}

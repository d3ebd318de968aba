// engine.Ease: the tweening library's easing curves.

#include "engine/tween/Ease.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using engine::Ease;

void Bind(lua::Binder& b) {
#define THISTLE_EASE_ENTRY(name) {#name, Ease::name},
    b.Enum<Ease>("engine.Ease", {THISTLE_EASE_CURVES(THISTLE_EASE_ENTRY)});
#undef THISTLE_EASE_ENTRY
}

const lua::BindingRegistrar registrar{"engine.Ease", Bind};

}  // namespace

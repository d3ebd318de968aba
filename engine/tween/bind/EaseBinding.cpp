// engine.Ease: the tweening library's easing curves.

#include "engine/tween/Ease.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using engine::Ease;

void Bind(lua::Binder& b) {
    b.Enum<Ease>("engine.Ease");
}

const lua::BindingRegistrar registrar{"engine.Ease", Bind};

}  // namespace

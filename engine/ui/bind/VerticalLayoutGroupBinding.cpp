// engine.VerticalLayoutGroup.

#include "engine/ui/VerticalLayoutGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<engine::VerticalLayoutGroup>("engine.VerticalLayoutGroup").Base<engine::HorizontalOrVerticalLayoutGroup>();
}

const lua::BindingRegistrar registrar{"engine.VerticalLayoutGroup", Bind};

}  // namespace

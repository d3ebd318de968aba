// engine.HorizontalLayoutGroup.

#include "engine/ui/HorizontalLayoutGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<engine::HorizontalLayoutGroup>("engine.HorizontalLayoutGroup").Base<engine::HorizontalOrVerticalLayoutGroup>();
}

const lua::BindingRegistrar registrar{"engine.HorizontalLayoutGroup", Bind};

}  // namespace

// engine.LoopType: how a tween's loops after the first play.

#include "engine/tween/LoopType.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using engine::LoopType;

void Bind(lua::Binder& b) {
    b.Enum<LoopType>("engine.LoopType", {{"Restart", LoopType::Restart},
                                         {"Yoyo", LoopType::Yoyo},
                                         {"Incremental", LoopType::Incremental}});
}

const lua::BindingRegistrar registrar{"engine.LoopType", Bind};

}  // namespace

// Thistlecombe.GameManager, the update controller, and its accessor LuaHelper.GetGameManager.

#include "app/GameManager.h"
#include "engine/Behaviour.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaHelper.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<GameManager>("Thistlecombe.GameManager")
        .Base<engine::Behaviour>()
        .StaticProperty("Initialize", [] { return GameManager::Initialize; });
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetGameManager", [] { return LuaHelper::Service<GameManager>(); });
}

const lua::BindingRegistrar registrar{"Thistlecombe.GameManager", Bind};

}  // namespace

}  // namespace Thistlecombe

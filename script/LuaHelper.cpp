#include "script/LuaHelper.h"

#include "engine/ui/Canvas.h"
#include "runtime/BindRecord.h"
#include "runtime/BindingRegistry.h"

namespace Thistlecombe {

bool LuaHelper::IsHostType(const lua::BindRecord& record, std::string_view classname) {
    if (classname.starts_with("engine.")) return false;
    return record.GetType(classname) != nullptr || lua::BindingRegistry::IsDeclaredType(classname);
}

engine::Canvas* LuaHelper::GetGameCanvas() {
    const HostServices* services = HostServices::Current();
    return services ? services->UICanvas() : nullptr;
}

engine::Canvas* LuaHelper::GetShareCanvas() {
    const HostServices* services = HostServices::Current();
    return services ? services->ShareCanvas() : nullptr;
}

}  // namespace Thistlecombe

#pragma once
// The scripts' entry to the host: static accessors for the host's services and canvases. Each reads the
// registered host's service table (HostServices) and returns nullptr (none, to a script) when there is
// no host, or the service or canvas was never added or has been destroyed.
//
// Each service binds its own accessor ("GetGameManager", ...) beside its class, through Service<T>:
//
//   b.Class<LuaHelper>("Thistlecombe.LuaHelper")
//       .StaticMethod("GetGameManager", [] { return LuaHelper::Service<GameManager>(); });

#include <string_view>

#include "script/HostServices.h"

namespace engine {
class Canvas;
}

namespace lua {
class BindRecord;
}

namespace Thistlecombe {

class LuaHelper {
public:
    LuaHelper() = delete;

    // Whether `classname` is the full name of one of the host's own classes ("Thistlecombe.Util",
    // "StringUtility", "Game"): bound in `record`, or declared as a host class without a binding. The
    // engine's classes do not count.
    static bool IsHostType(const lua::BindRecord& record, std::string_view classname);

    static engine::Canvas* GetGameCanvas();
    static engine::Canvas* GetShareCanvas();

    // The host's service of type T, or nullptr.
    template <class T>
    static T* Service() {
        const HostServices* services = HostServices::Current();
        return services ? services->Get<T>() : nullptr;
    }
};

}  // namespace Thistlecombe

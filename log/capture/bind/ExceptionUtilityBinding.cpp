// ExceptionUtility: the exception capture, switched on by the host and offered to the scripts.

#include <cstdint>

#include "log/capture/ExceptionUtility.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<ExceptionUtility>("ExceptionUtility")
        .StaticMethod("HandledException", &ExceptionUtility::HandledException)
        .StaticMethod("SetGameId", &ExceptionUtility::SetGameId, {"gameId"})
        .StaticProperty("mGameId", &ExceptionUtility::GameId);
}

const lua::BindingRegistrar registrar{"ExceptionUtility", Bind};

}  // namespace

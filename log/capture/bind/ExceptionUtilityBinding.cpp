// ExceptionUtility: the exception capture, switched on by the host and offered to the scripts.

#include <cstdint>

#include "log/capture/ExceptionUtility.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<ExceptionUtility>("ExceptionUtility")
        .StaticMethod("HandledException", &ExceptionUtility::HandledException)
        .Doc("Switches the exception capture on (the host does at start-up): exception entries of the engine log "
             "and uncaught exceptions are reported and reach \"Game\".\"OnLogException\" or "
             "\"Game\".\"OnUnhandledException\"; a second call changes nothing.")
        .StaticMethod("SetGameId", &ExceptionUtility::SetGameId, {"gameId"})
        .Doc("Sets the game the player is in, named in the title of every later captured exception.",
             {{"gameId", "the game module's identifier; 0 for none"}})
        .StaticProperty("mGameId", &ExceptionUtility::GameId)
        .Doc("The game the player is in, as SetGameId set it; 0 until then.");
}

const lua::BindingRegistrar registrar{"ExceptionUtility", Bind};

}  // namespace

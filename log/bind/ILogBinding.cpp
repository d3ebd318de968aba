// ILog: a logger, as OneLog's lookups hand it out.

#include "log/ILog.h"
#include "log/bind/ScriptLogMessage.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<ILog>("ILog")
        .Method("Debug", [](ILog& log, const lua::Value& m) { log.Debug(ScriptLogMessage(m)); }, {"message"})
        .Method("Warning", [](ILog& log, const lua::Value& m) { log.Warning(ScriptLogMessage(m)); }, {"message"})
        .Method("Error", [](ILog& log, const lua::Value& m) { log.Error(ScriptLogMessage(m)); }, {"message"});
}

const lua::BindingRegistrar registrar{"ILog", Bind};

}  // namespace

}  // namespace Thistlecombe

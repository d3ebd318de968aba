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
        .Doc("Logs the message's text at debug level through this logger's appenders; never fails because of "
             "output.",
             {{"message", "any value; nil is an error"}})
        .Method("Warning", [](ILog& log, const lua::Value& m) { log.Warning(ScriptLogMessage(m)); }, {"message"})
        .Doc("Logs the message's text at warning level through this logger's appenders; never fails because of "
             "output.",
             {{"message", "any value; nil is an error"}})
        .Method("Error", [](ILog& log, const lua::Value& m) { log.Error(ScriptLogMessage(m)); }, {"message"})
        .Doc("Logs the message's text at error level through this logger's appenders; never fails because of "
             "output.",
             {{"message", "any value; nil is an error"}});
}

const lua::BindingRegistrar registrar{"ILog", Bind};

}  // namespace

}  // namespace Thistlecombe

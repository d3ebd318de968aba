// OneLog: the logging facade.

#include "log/OneLog.h"
#include "log/bind/ScriptLogMessage.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<OneLog>("OneLog")
        .StaticMethod("Debug", [](const lua::Value& m) { OneLog::Debug(ScriptLogMessage(m)); }, {"message"})
        .Doc("Debug-level log call of the facade; output is switched off, so any value (nil too) is accepted and "
             "nothing is written.")
        .StaticMethod("Warning", [](const lua::Value& m) { OneLog::Warning(ScriptLogMessage(m)); }, {"message"})
        .Doc("Warning-level log call of the facade; output is switched off, so any value (nil too) is accepted and "
             "nothing is written.")
        .StaticMethod("Error", [](const lua::Value& m) { OneLog::Error(ScriptLogMessage(m)); }, {"message"})
        .Doc("Error-level log call of the facade; output is switched off, so any value (nil too) is accepted and "
             "nothing is written.")
        .StaticProperty("DefaultLog", [] { return OneLog::DefaultLog(); })
        .Doc("A new logger named \"OneLog\" (console, and file once the log folder is known) on every read.");
}

const lua::BindingRegistrar registrar{"OneLog", Bind};

}  // namespace

}  // namespace Thistlecombe

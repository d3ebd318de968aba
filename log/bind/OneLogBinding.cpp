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
        .StaticMethod("Warning", [](const lua::Value& m) { OneLog::Warning(ScriptLogMessage(m)); }, {"message"})
        .StaticMethod("Error", [](const lua::Value& m) { OneLog::Error(ScriptLogMessage(m)); }, {"message"})
        .StaticProperty("DefaultLog", [] { return OneLog::DefaultLog(); });
}

const lua::BindingRegistrar registrar{"OneLog", Bind};

}  // namespace

}  // namespace Thistlecombe

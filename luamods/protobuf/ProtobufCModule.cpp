#include "luamods/protobuf/ProtobufCModule.h"

#include <google/protobuf/stubs/logging.h>
#include <lua.hpp>

#include <iostream>
#include <mutex>
#include <string>

#include "luamods/protobuf/CollectorUserdata.h"
#include "luamods/protobuf/EnvironmentUserdata.h"
#include "luamods/protobuf/PatternUserdata.h"
#include "luamods/protobuf/ReaderUserdata.h"
#include "luamods/protobuf/WriterUserdata.h"

namespace luamods::protobufc {

namespace gp = google::protobuf;

namespace {

// libprotobuf reports every string field that is not UTF-8. Scripts' strings are bytes in whatever
// encoding the game uses (proto2 does not ask for UTF-8), so those reports are dropped; the rest go to
// standard error as libprotobuf's own handler would send them.
void ReportLibraryMessage(gp::LogLevel level, const char* file, int line, const std::string& message) {
    if (level < gp::LOGLEVEL_FATAL && message.find("invalid UTF-8") != std::string::npos) return;
    std::cerr << "[libprotobuf " << file << ":" << line << "] " << message << std::endl;
}

}  // namespace

int ProtobufCModule::Open(lua_State* L) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { gp::SetLogHandler(&ReportLibraryMessage); });
    lua_newtable(L);
    EnvironmentUserdata::Register(L);
    CollectorUserdata::Register(L);
    ReaderUserdata::Register(L);
    WriterUserdata::Register(L);
    PatternUserdata::Register(L);
    return 1;
}

}  // namespace luamods::protobufc

extern "C" int luaopen_protobuf_c(lua_State* L) { return luamods::protobufc::ProtobufCModule::Open(L); }

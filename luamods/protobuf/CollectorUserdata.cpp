#include "luamods/protobuf/CollectorUserdata.h"

#include <lua.hpp>

#include <memory>
#include <utility>

#include "luamods/protobuf/EnvironmentUserdata.h"
#include "luamods/protobuf/PatternUserdata.h"
#include "luamods/protobuf/ReaderUserdata.h"
#include "luamods/protobuf/detail/ModuleSupport.h"

namespace luamods::protobufc {

using namespace detail;

namespace {

constexpr const char* kCollectorMeta = "protobuf.c collector";

struct CollectorBox {
    std::shared_ptr<SchemaEnvironment> env;
};

// The Lua half keeps what this returns for the life of its environment and hands it the readers and
// patterns it makes. Every object here is collected on its own, so it only keeps the environment.
int NewCollector(lua_State* L) {
    std::shared_ptr<SchemaEnvironment> env;
    if (!lua_isnoneornil(L, 1)) env = EnvironmentUserdata::CheckShared(L, 1);
    PushBox(L, kCollectorMeta, CollectorBox{std::move(env)});
    return 1;
}

int AddReader(lua_State* L) {
    BoxArg<CollectorBox>(L, 1, kCollectorMeta, "protobuf.c collector");
    ReaderUserdata::Check(L, 2);
    return 0;
}

int AddPattern(lua_State* L) {
    BoxArg<CollectorBox>(L, 1, kCollectorMeta, "protobuf.c collector");
    PatternUserdata::Check(L, 2);
    return 0;
}

const luaL_Reg kFunctions[] = {
    {"_gc", Entry<NewCollector>},
    {"_add_rmessage", Entry<AddReader>},
    {"_add_pattern", Entry<AddPattern>},
    {nullptr, nullptr},
};

}  // namespace

void CollectorUserdata::Register(lua_State* L) {
    RegisterKind(L, kCollectorMeta, Collect<CollectorBox>, kFunctions);
}

}  // namespace luamods::protobufc

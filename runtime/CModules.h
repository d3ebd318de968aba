#pragma once
// The C modules linked into the runtime, by the name scripts require them under: "cjson",
// "cjson.safe", "socket.core", "mime.core", "lpeg", "bit" (built into LuaJIT), "sproto.core"
// (luamods/sproto) and "protobuf.c" (luamods/protobuf).

#include <string>
#include <string_view>
#include <vector>

#include "runtime/State.h"

namespace lua {

class CModules {
public:
    // The opening function of a linked module, or nullptr.
    static CFunction Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace lua

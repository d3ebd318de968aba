// PbHelper: the scripts' packet builder. PackCmd is one function that picks its form by the number of
// arguments: (subCmd, mainCmd) for a header-only packet, (mainCmd, subCmd, bodyData) for a packet with
// a body.

#include <lua.hpp>

#include <cstdint>
#include <stdexcept>

#include "net/PbHelper.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"
#include "runtime/Convert.h"

namespace {

constexpr const char* kInvalidArguments = "invalid arguments to method: PbHelper.PackCmd";

std::uint16_t Command(lua_State* L, int index) { return lua::Convert<std::uint16_t>::Get(L, index); }

int PackCmd(lua_State* L) {
    const int count = lua_gettop(L);
    const bool numbers = count >= 2 && lua_type(L, 1) == LUA_TNUMBER && lua_type(L, 2) == LUA_TNUMBER;
    if (numbers && count == 2) {
        lua::Convert<lua::ByteString>::Push(L, lua::ByteString(PbHelper::PackCmd(Command(L, 1), Command(L, 2))));
        return 1;
    }
    if (numbers && count == 3 && lua_isnil(L, 3))
        throw std::invalid_argument("PbHelper.PackCmd: bodyData is nil");
    if (numbers && count == 3 && lua_type(L, 3) == LUA_TSTRING) {
        const lua::ByteString body = lua::Convert<lua::ByteString>::Get(L, 3);
        const auto packet = PbHelper::PackCmd(Command(L, 1), Command(L, 2), {body.data(), body.size()});
        lua::Convert<lua::ByteString>::Push(L, lua::ByteString(packet));
        return 1;
    }
    throw std::invalid_argument(kInvalidArguments);
}

void Bind(lua::Binder& b) { b.Class<PbHelper>("PbHelper").Function("PackCmd", PackCmd); }

const lua::BindingRegistrar registrar{"PbHelper", Bind};

}  // namespace

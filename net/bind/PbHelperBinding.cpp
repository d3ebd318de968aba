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
#include "runtime/Value.h"

namespace {

constexpr const char* kInvalidArguments = "invalid arguments to method: PbHelper.PackCmd";

// A command is a whole number from 0 to 65535; anything else (1.5, 70000, -1) is refused, never cut.
std::uint16_t Command(lua_State* L, int index) {
    if (!lua::Convert<std::uint16_t>::IsExact(L, index))
        throw std::invalid_argument("PbHelper.PackCmd: command " + lua::Value(lua_tonumber(L, index)).ToString() +
                                    " is not a whole number from 0 to 65535");
    return lua::Convert<std::uint16_t>::Get(L, index);
}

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

void Bind(lua::Binder& b) { b.Class<PbHelper>("PbHelper").Function("PackCmd", PackCmd)
    .Doc("A plain packet as a byte string: PackCmd(subCmd, mainCmd) makes a header-only packet, PackCmd(mainCmd, "
         "subCmd, bodyData) one with a body (at most 65527 bytes); commands are whole numbers 0 to 65535."); }

const lua::BindingRegistrar registrar{"PbHelper", Bind};

}  // namespace

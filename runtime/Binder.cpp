#include "runtime/Binder.h"

#include <stdexcept>

namespace lua {

namespace {

int EnumNewIndex(lua_State* L) {
    luaL_where(L, 1);
    lua_pushliteral(L, "enums are read-only");
    lua_concat(L, 2);
    return lua_error(L);
}

}  // namespace

Binder::Binder(State& state) : _L(state.L()) {
    if (!_L) throw std::logic_error("lua::Binder: the state is closed");
}

const BindRecord& Binder::record() const { return detail::Runtime::From(_L).record; }

EnumBuilder Binder::Enum(const std::string& fullName,
                         std::initializer_list<std::pair<std::string_view, std::int64_t>> values) {
    std::vector<std::pair<std::string, std::int64_t>> items;
    for (const auto& [name, value] : values) items.emplace_back(std::string(name), value);
    return AddEnum(fullName, std::move(items), {});
}

EnumBuilder Binder::AddEnum(const std::string& fullName, std::vector<std::pair<std::string, std::int64_t>> values,
                            const std::string& typeKey) {
    StackGuard guard(_L);
    auto& runtime = detail::Runtime::From(_L);
    runtime.PushNamespace(_L, fullName);
    for (const auto& [name, value] : values) {
        lua_pushlstring(_L, name.data(), name.size());
        lua_pushnumber(_L, static_cast<lua_Number>(value));
        lua_rawset(_L, -3);
    }
    if (!lua_getmetatable(_L, -1)) {
        lua_newtable(_L);
        lua_pushcfunction(_L, EnumNewIndex);
        lua_setfield(_L, -2, "__newindex");
        lua_setmetatable(_L, -2);
    } else {
        lua_pop(_L, 1);
    }
    lua_pop(_L, 1);
    runtime.record.AddEnum({fullName, std::move(values), {}}, typeKey);
    return EnumBuilder(runtime.record, fullName);
}

void Binder::CheckTypeName(const std::string& fullName, std::string_view typeName) {
    const std::string_view name(fullName);
    if (name == typeName) return;
    if (name.size() > typeName.size() && name.ends_with(typeName) && name[name.size() - typeName.size() - 1] == '.')
        return;
    throw std::logic_error("the binding '" + fullName + "' is not of the type it binds, '" + std::string(typeName) + "'");
}

}  // namespace lua

// Class and namespace tables: the registry of C++ types, the Lua tables behind each (instance metatable,
// methods, accessors, class table), bases, and the overload sets installed in them.

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "runtime/detail/Metamethods.h"
#include "runtime/detail/Runtime.h"
#include "runtime/detail/TypeText.h"

namespace lua::detail {

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

// "engine::GameObject" -> "GameObject", "Thistlecombe.Util" -> "Util".
std::string LastSegment(const std::string& name) {
    auto colon = name.rfind("::");
    auto dot = name.rfind('.');
    std::size_t cut = std::string::npos;
    if (colon != std::string::npos) cut = colon + 2;
    if (dot != std::string::npos && (cut == std::string::npos || dot + 1 > cut)) cut = dot + 1;
    return cut == std::string::npos ? name : name.substr(cut);
}

// The instance __index: a getter of the key (a bound closure that takes the object) when there is one,
// otherwise the method. It is a Lua function so that LuaJIT compiles the method lookup into the caller's
// trace rather than stopping there for a C call; the getter is tail-called, so an error it raises
// names the script's line. Both tables are chained to their bases' (see Chain).
constexpr const char* kInstanceIndex = R"LUA(
local getters, methods = ...
return function(self, key)
    local get = getters[key]
    if get ~= nil then return get(self) end
    return methods[key]
end)LUA";

int NewRef(lua_State* L) {
    lua_newtable(L);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

// setmetatable(child, {__index = parent}) for two registry-held tables.
void Chain(lua_State* L, int child, int parent) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, child);
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, parent);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

// The registry reference of the class's table of accessors of `kind`.
int AccessorTable(const ClassInfo& cls, SetKind kind) {
    switch (kind) {
        case SetKind::Getter: return cls.getters;
        case SetKind::Setter: return cls.setters;
        case SetKind::StaticGetter: return cls.staticGetters;
        case SetKind::StaticSetter: return cls.staticSetters;
        default: return LUA_NOREF;
    }
}

}  // namespace

ClassInfo* Runtime::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

ClassInfo& Runtime::Ensure(lua_State* L, std::type_index type) {
    if (ClassInfo* existing = Find(type)) return *existing;
    auto info = std::make_unique<ClassInfo>(type);
    info->runtime = this;
    info->shortName = LastSegment(Demangle(type.name()));
    MakeClassTables(L, *info);
    ClassInfo& ref = *info;
    _classes.push_back(std::move(info));
    _byType.emplace(type, &ref);
    return ref;
}

void Runtime::MakeClassTables(lua_State* L, ClassInfo& cls) {
    cls.methods = NewRef(L);
    cls.getters = NewRef(L);
    cls.setters = NewRef(L);
    cls.staticGetters = NewRef(L);
    cls.staticSetters = NewRef(L);

    lua_newtable(L);
    PushInstanceIndex(L, cls);
    lua_setfield(L, -2, "__index");
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.setters);
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, InstanceNewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, _gcRef);
    lua_setfield(L, -2, "__gc");
    lua_rawgeti(L, LUA_REGISTRYINDEX, _eqRef);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, BoxToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushstring(L, cls.shortName.c_str());
    lua_setfield(L, -2, "__metatable");
    cls.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

void Runtime::PushInstanceIndex(lua_State* L, const ClassInfo& cls) {
    if (_indexMakerRef == LUA_NOREF) {
        if (luaL_loadbuffer(L, kInstanceIndex, std::strlen(kInstanceIndex), "=(binder)") != 0)
            throw std::logic_error(std::string("lua: the instance __index does not compile: ") + lua_tostring(L, -1));
        _indexMakerRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, _indexMakerRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.getters);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.methods);
    lua_call(L, 2, 1);  // no script code runs: the chunk only makes the closure
}

void Runtime::PushNamespace(lua_State* L, const std::string& fullName) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (start <= fullName.size()) {
        auto dot = fullName.find('.', start);
        const std::string segment = fullName.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (segment.empty()) {
            lua_pop(L, 1);
            throw std::logic_error("lua: bad dotted name '" + fullName + "'");
        }
        lua_pushlstring(L, segment.data(), segment.size());
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, segment.data(), segment.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        } else if (!lua_istable(L, -1)) {
            lua_pop(L, 2);
            throw std::logic_error("lua: '" + segment + "' in '" + fullName + "' is not a table");
        }
        lua_remove(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

void Runtime::Bind(lua_State* L, ClassInfo& cls, const std::string& fullName, BindRecord::ClassKind kind) {
    if (cls.bound()) {
        if (cls.name != fullName)
            throw std::logic_error("lua: " + cls.name + " cannot be bound again as " + fullName);
        return;
    }
    const auto dot = fullName.rfind('.');
    const std::string key = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    if (key.empty()) throw std::logic_error("lua: bad class name '" + fullName + "'");
    if (dot == std::string::npos) lua_pushvalue(L, LUA_GLOBALSINDEX);
    else PushNamespace(L, fullName.substr(0, dot));
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    const bool taken = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (taken) {
        lua_pop(L, 1);
        throw std::logic_error("lua: the name " + fullName + " is already taken");
    }

    cls.name = fullName;
    cls.shortName = key;
    cls.kind = kind;

    lua_newtable(L);  // the class table
    lua_newtable(L);  // its metatable
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.staticGetters);
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, StaticIndex, 2);
    lua_setfield(L, -2, "__index");
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.staticSetters);
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, StaticNewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, ClassToString, 1);
    lua_setfield(L, -2, "__tostring");
    lua_pushliteral(L, "class");
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushlstring(L, key.data(), key.size());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    cls.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);

    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_pushstring(L, fullName.c_str());
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);

    record.AddClass(fullName, kind, TypeKey(cls.type));
}

void Runtime::SetBase(lua_State* L, ClassInfo& cls, ClassInfo& base, void* (*upcast)(void*)) {
    if (cls.base == &base) return;
    if (cls.base) throw std::logic_error("lua: " + cls.shortName + " already has a base class");
    if (IsBaseOf(&cls, &base)) throw std::logic_error("lua: " + cls.shortName + " cannot derive from itself");
    cls.base = &base;
    cls.upcast = upcast;
    Chain(L, cls.methods, base.methods);
    Chain(L, cls.getters, base.getters);
    Chain(L, cls.setters, base.setters);
    Chain(L, cls.staticGetters, base.staticGetters);
    Chain(L, cls.staticSetters, base.staticSetters);
    if (cls.bound()) record.SetBase(cls.name, ClassPlaceholder(base.type));
}

OverloadSet& Runtime::Overloads(lua_State* L, ClassInfo& cls, SetKind kind, const std::string& member) {
    const auto key = std::make_pair(kind, member);
    if (auto it = cls.sets.find(key); it != cls.sets.end()) return *it->second;
    if (!cls.bound()) throw std::logic_error("lua: bind the class before its members");

    auto owned = std::make_unique<OverloadSet>();
    OverloadSet& set = *owned;
    set.runtime = this;
    set.life = _life.get();
    set.cls = &cls;
    set.kind = kind;
    set.member = member;
    set.display = cls.shortName + "." + member;
    _sets.push_back(std::move(owned));
    cls.sets.emplace(key, &set);

    auto pushClosure = [&](int first) {
        lua_pushlightuserdata(L, &set);
        lua_pushcclosure(L, first == 1 ? &Dispatch<1> : &Dispatch<2>, 1);
    };
    auto setIn = [&](int tableRef, bool onlyIfAbsent) {  // table[member] = value on top (popped)
        lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
        lua_pushlstring(L, member.data(), member.size());
        if (onlyIfAbsent) {
            lua_rawget(L, -2);
            const bool present = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (present) {
                lua_pop(L, 2);
                return;
            }
            lua_pushlstring(L, member.data(), member.size());
        }
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 2);
    };

    switch (kind) {
        case SetKind::Method:
            pushClosure(2);
            lua_pushvalue(L, -1);
            setIn(cls.methods, false);
            setIn(cls.classTable, true);  // Class.Method(object, ...) works too
            break;
        case SetKind::Static:
            pushClosure(1);
            setIn(cls.classTable, false);
            break;
        case SetKind::Constructor:
            pushClosure(1);
            setIn(cls.classTable, false);
            lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
            lua_getmetatable(L, -1);
            pushClosure(2);  // Class(...) passes the class table first
            lua_setfield(L, -2, "__call");
            lua_pop(L, 2);
            break;
        case SetKind::Getter:
            pushClosure(2);  // the instance __index calls it with the object
            setIn(cls.getters, false);
            break;
        case SetKind::Setter:
        case SetKind::StaticGetter:
        case SetKind::StaticSetter:
            lua_pushlightuserdata(L, &set);  // the metamethods find the accessor and run it (CallAccessor)
            setIn(AccessorTable(cls, kind), false);
            break;
    }
    return set;
}

}  // namespace lua::detail

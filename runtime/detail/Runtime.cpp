#include "runtime/detail/Runtime.h"

#include <cxxabi.h>

#include <cstdlib>
#include <new>
#include <stdexcept>

#include "runtime/ObjectRef.h"
#include "runtime/ScriptError.h"
#include "runtime/detail/ActiveThread.h"
#include "runtime/detail/BindError.h"
#include "runtime/detail/Protected.h"
#include "runtime/detail/TypeText.h"

namespace lua::detail {

namespace {

char kRuntimeKey = 0;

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

bool IsBaseOf(const ClassInfo* base, const ClassInfo* derived) {
    for (const ClassInfo* c = derived; c; c = c->base)
        if (c == base) return true;
    return false;
}

const char* KeyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
    return "?";
}

// ---- instance metamethods ----

// __index(object, key). Upvalues: getters, methods (both chained to the bases' tables).
int InstanceIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
        const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, -1));
        lua_settop(L, 1);
        return CallAccessor(L, set, 2);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(2));
    return 1;
}

// __newindex for objects and for class tables alike: the setter of the key (upvalue 1) when there is
// one, otherwise an error that tells a read-only property (a getter in `gettersRef`) from an unknown one.
// `unknown` is a format of two texts, the class name and the key, in that order unless `keyFirst`.
// No C++ object lives in this frame.
int NewIndex(lua_State* L, int gettersRef, const char* className, const char* unknown, bool keyFirst) {
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
        const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        return CallAccessor(L, set, 3);
    }
    lua_pop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, gettersRef);
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    const bool readable = lua_type(L, -1) == LUA_TLIGHTUSERDATA;
    lua_pop(L, 2);
    luaL_where(L, 1);
    if (readable) lua_pushfstring(L, "property '%s' of %s is read-only", KeyText(L, 2), className);
    else if (keyFirst) lua_pushfstring(L, unknown, KeyText(L, 2), className);
    else lua_pushfstring(L, unknown, className, KeyText(L, 2));
    lua_concat(L, 2);
    return lua_error(L);
}

// __newindex(object, key, value). Upvalues: setters, the class.
int InstanceNewIndex(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    return NewIndex(L, cls->getters, cls->shortName.c_str(), "%s has no property '%s' to set", false);
}

void DestroyBox(Box& box) {
    if (box.kind == BoxKind::Value && box.cls->destroy) box.cls->destroy(box.ptr);
    box.~Box();
    new (&box) Box{};
}

int GcBox(lua_State* L) {
    auto* box = static_cast<Box*>(lua_touserdata(L, 1));
    if (!box || !box->cls) return 0;
    Lifeline& life = *box->cls->runtime->lifeline();
    ActiveThread scope(life, L);
    DestroyBox(*box);
    return 0;
}

int BoxEq(lua_State* L) {
    const Box* a = ToBox(L, 1);
    const Box* b = ToBox(L, 2);
    bool equal = false;
    if (a && b && a->cls && b->cls) {
        if (a->kind == BoxKind::Value || b->kind == BoxKind::Value)
            equal = a->kind == b->kind && a->cls == b->cls && a->cls->equals && a->cls->equals(a->ptr, b->ptr);
        else if (a->kind == BoxKind::Engine)
            equal = b->kind == BoxKind::Engine && a->handle.Raw() == b->handle.Raw() &&
                    a->handle.Token() == b->handle.Token();
        else
            equal = a->owner == b->owner;
    }
    lua_pushboolean(L, equal);
    return 1;
}

int BoxToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (!box || !box->cls) {
        lua_pushliteral(L, "userdata");
        return 1;
    }
    const ClassInfo* cls = box->cls;
    if (box->kind == BoxKind::Engine && box->handle.Token()) {
        lua_pushfstring(L, "%s: %s%s", cls->shortName.c_str(), box->handle.Token()->name.c_str(),
                        box->handle.IsAlive() ? "" : " (destroyed)");
        return 1;
    }
    if (box->kind != BoxKind::Value || cls->fields.empty()) {
        lua_pushfstring(L, "%s: %p", cls->shortName.c_str(), box->ptr);
        return 1;
    }
    lua_settop(L, 1);
    lua_pushfstring(L, "%s(", cls->bound() ? cls->name.c_str() : cls->shortName.c_str());
    int pieces = 1;
    for (std::size_t i = 0; i < cls->fields.size(); ++i) {
        if (i) {
            lua_pushliteral(L, ", ");
            ++pieces;
        }
        if (cls->fields[i]->Invoke(L, 2) != 1) return lua_error(L);
        if (!lua_isstring(L, -1)) {
            lua_pop(L, 1);
            lua_pushliteral(L, "?");
        }
        lua_tostring(L, -1);
        ++pieces;
    }
    lua_pushliteral(L, ")");
    lua_concat(L, pieces + 1);
    return 1;
}

// ---- class table metamethods ----

// __index(classTable, key). Upvalues: static getters (chained), the class.
int StaticIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
        const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, -1));
        lua_settop(L, 0);
        return CallAccessor(L, set, 1);
    }
    lua_pop(L, 1);
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    for (const ClassInfo* c = cls->base; c; c = c->base) {
        if (c->classTable == LUA_NOREF) continue;
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->classTable);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 2);
    }
    lua_pushnil(L);
    return 1;
}

// __newindex(classTable, key, value). Upvalues: static setters (chained), the class.
int StaticNewIndex(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    return NewIndex(L, cls->staticGetters, cls->name.c_str(), "cannot add '%s' to the class %s", true);
}

int ClassToString(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushfstring(L, "class %s", cls->name.c_str());
    return 1;
}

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

void PushWithWhere(lua_State* L, const char* message) {
    luaL_where(L, 1);
    lua_pushstring(L, message);
    lua_concat(L, 2);
}

}  // namespace

// ---- boxes ----

void* UpCast(const Box& box, const ClassInfo& target) {
    void* p = box.ptr;
    for (const ClassInfo* c = box.cls; c; c = c->base) {
        if (c == &target) return p;
        if (!c->base) break;
        p = c->upcast(p);
    }
    if (box.kind == BoxKind::Engine && target.fromObject)
        if (engine::Object* o = box.handle.TryGet()) return target.fromObject(o);
    return nullptr;
}

void* UpCast(const Box& box, const std::type_info& target, void* (*fromObject)(engine::Object*)) {
    void* p = box.ptr;
    for (const ClassInfo* c = box.cls; c; c = c->base) {
        if (c->type == target) return p;
        if (!c->base) break;
        p = c->upcast(p);
    }
    if (box.kind == BoxKind::Engine && fromObject)
        if (engine::Object* o = box.handle.TryGet()) return fromObject(o);
    return nullptr;
}

std::string DestroyedText(const Box& box) {
    const auto& token = box.handle.Token();
    const std::string type = token && !token->typeName.empty() ? token->typeName : box.cls->shortName;
    return "the " + type + " '" + (token ? token->name : std::string()) + "' has been destroyed";
}

std::string TypeNameAt(lua_State* L, int index) {
    if (const Box* box = ToBox(L, index); box && box->cls) return box->cls->shortName;
    return luaL_typename(L, index);
}

// ---- the call boundary ----

const Invoker& OverloadSet::Choose(lua_State* L, int first) const {
    if (overloads.size() == 1) return *overloads.front();
    const int count = std::max(0, lua_gettop(L) - first + 1);
    for (const auto& o : overloads)
        if (o->Accepts(L, first, count)) return *o;
    std::string given;
    for (int i = 0; i < count; ++i) given += (i ? ", " : "") + TypeNameAt(L, first + i);
    std::string text = "no overload of '" + display + "' takes (" + given + "); candidates: ";
    BindRecord::Member m;
    m.name = member;
    m.kind = BindRecord::MemberKind::Method;
    for (std::size_t i = 0; i < overloads.size(); ++i) {
        m.overloads = {overloads[i]->signature};
        text += (i ? "; " : "") + runtime->record.Resolve(m.Signature());
    }
    throw BindError(text);
}

int OverloadSet::Invoke(lua_State* L, int first) const {
    ActiveThread scope(*runtime->lifeline(), L);
    try {
        return Choose(L, first).Call(L, *this, first);
    } catch (const ScriptError& e) {
        // A script function called from the C++ code failed; its message already says where.
        lua_pushlstring(L, e.message().data(), e.message().size());
    } catch (const std::exception& e) {
        PushWithWhere(L, e.what());
    } catch (...) {
        // A Lua error thrown through this frame (LuaJIT unwinds with a foreign exception) goes on.
        if (!abi::__cxa_current_exception_type()) throw;
        PushWithWhere(L, ("unknown C++ exception in '" + display + "'").c_str());
    }
    return -1;
}

int Dispatch(lua_State* L) {
    const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int first = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
    const int results = set->Invoke(L, first);
    if (results < 0) return lua_error(L);
    return results;
}

int CallAccessor(lua_State* L, const OverloadSet* set, int first) {
    const int results = set->Invoke(L, first);
    if (results < 0) return lua_error(L);
    return results;
}

// ---- the runtime ----

Runtime::Runtime(lua_State* L, ScriptLoader* scriptLoader) : loader(scriptLoader), _life(std::make_shared<Lifeline>()) {
    _life->main = L;
    _life->runtime = this;
    lua_pushlightuserdata(L, &kRuntimeKey);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_newtable(L);  // the object cache: address -> userdata, weak values
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    _cacheRef = luaL_ref(L, LUA_REGISTRYINDEX);

    // Shared by every metatable: Lua 5.1 calls __eq only when both operands have the same one.
    lua_pushcfunction(L, BoxEq);
    _eqRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, GcBox);
    _gcRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, TracebackHandler);
    handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
}

Runtime::~Runtime() {
    _life->main = nullptr;
    _life->active = nullptr;
    _life->runtime = nullptr;
}

Runtime& Runtime::From(lua_State* L) {
    lua_pushlightuserdata(L, &kRuntimeKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* runtime = static_cast<Runtime*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!runtime) throw std::logic_error("lua: this lua_State was not made by lua::State");
    return *runtime;
}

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
    lua_pushlightuserdata(L, &kBoxTag);
    lua_rawseti(L, -2, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.getters);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.methods);
    lua_pushcclosure(L, InstanceIndex, 2);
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
    set.cls = &cls;
    set.kind = kind;
    set.member = member;
    set.display = cls.shortName + "." + member;
    _sets.push_back(std::move(owned));
    cls.sets.emplace(key, &set);

    auto pushClosure = [&](int first) {
        lua_pushlightuserdata(L, &set);
        lua_pushinteger(L, first);
        lua_pushcclosure(L, Dispatch, 2);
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
            lua_pushlightuserdata(L, &set);
            setIn(cls.getters, false);
            break;
        case SetKind::Setter:
            lua_pushlightuserdata(L, &set);
            setIn(cls.setters, false);
            break;
        case SetKind::StaticGetter:
            lua_pushlightuserdata(L, &set);
            setIn(cls.staticGetters, false);
            break;
        case SetKind::StaticSetter:
            lua_pushlightuserdata(L, &set);
            setIn(cls.staticSetters, false);
            break;
    }
    return set;
}

// ---- objects ----

Box& Runtime::NewBox(lua_State* L, std::size_t extra) {
    void* memory = lua_newuserdata(L, sizeof(Box) + extra);
    return *new (memory) Box{};
}

void Runtime::SetBoxMetatable(lua_State* L, ClassInfo& cls) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
}

bool Runtime::LookupCache(lua_State* L, const void* key) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, _cacheRef);
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA) return true;
    lua_pop(L, 1);
    return false;
}

void Runtime::StoreCache(lua_State* L, const void* key) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, _cacheRef);
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void Runtime::PushEngine(lua_State* L, engine::Object* object, void* typed, ClassInfo& staticClass) {
    ClassInfo* cls = &staticClass;
    void* ptr = typed;
    if (auto it = _byType.find(typeid(*object)); it != _byType.end()) {
        ClassInfo* dynamic = it->second;
        if (dynamic != cls && dynamic->bound() && dynamic->fromObject)
            if (void* p = dynamic->fromObject(object)) {
                cls = dynamic;
                ptr = p;
            }
    }
    if (LookupCache(L, object)) {
        Box* box = static_cast<Box*>(lua_touserdata(L, -1));
        if (box->kind == BoxKind::Engine && box->handle.Token() == object->lifeToken()) {
            if (box->cls != cls && IsBaseOf(box->cls, cls)) {  // first seen as a base class
                box->cls = cls;
                box->ptr = ptr;
                SetBoxMetatable(L, *cls);
            }
            return;
        }
        lua_pop(L, 1);  // a destroyed object that lived at the same address
    }
    Box& box = NewBox(L, 0);
    box.cls = cls;
    box.ptr = ptr;
    box.handle = engine::Handle<engine::Object>(object);
    box.kind = BoxKind::Engine;
    SetBoxMetatable(L, *cls);
    StoreCache(L, object);
}

void Runtime::PushEngineHandle(lua_State* L, const engine::Handle<engine::Object>& handle, void* typed,
                               ClassInfo& staticClass) {
    if (engine::Object* object = handle.TryGet()) return PushEngine(L, object, typed, staticClass);
    if (!handle.Raw() || !handle.Token()) {
        lua_pushnil(L);
        return;
    }
    // A destroyed object: its userdata if scripts still hold it, else a fresh one that reports it.
    if (LookupCache(L, handle.Raw())) {
        Box* box = static_cast<Box*>(lua_touserdata(L, -1));
        if (box->kind == BoxKind::Engine && box->handle.Token() == handle.Token()) return;
        lua_pop(L, 1);
    }
    Box& box = NewBox(L, 0);
    box.cls = &staticClass;
    box.ptr = typed;
    box.handle = handle;
    box.kind = BoxKind::Engine;
    SetBoxMetatable(L, staticClass);
}

void Runtime::PushShared(lua_State* L, std::shared_ptr<void> owner, void* typed, const void* identity,
                         ClassInfo& cls) {
    if (LookupCache(L, identity)) {
        Box* box = static_cast<Box*>(lua_touserdata(L, -1));
        if (box->kind == BoxKind::Shared) {
            if (box->cls != &cls && IsBaseOf(box->cls, &cls)) {
                box->cls = &cls;
                box->ptr = typed;
                SetBoxMetatable(L, cls);
            }
            return;
        }
        lua_pop(L, 1);
    }
    Box& box = NewBox(L, 0);
    box.cls = &cls;
    box.ptr = typed;
    box.owner = std::move(owner);
    box.kind = BoxKind::Shared;
    SetBoxMetatable(L, cls);
    StoreCache(L, identity);
}

void Runtime::PushCopy(lua_State* L, const void* value, ClassInfo& cls) {
    if (!cls.copy) throw BindError("the type " + cls.shortName + " cannot be copied into a script");
    const std::size_t offset = ValueOffset(cls.align);
    void* memory = lua_newuserdata(L, offset + cls.size);
    Box* box = new (memory) Box{};
    void* storage = static_cast<char*>(memory) + offset;
    cls.copy(storage, value);  // if this throws, the box has no metatable yet and owns nothing
    box->cls = &cls;
    box->ptr = storage;
    box->kind = BoxKind::Value;
    SetBoxMetatable(L, cls);
}

void Runtime::PushObjectRef(lua_State* L, const ObjectRef& ref) {
    switch (ref.kind()) {
        case ObjectRef::Kind::Engine:
            PushEngineHandle(L, ref.handle(), ref.pointer(), Ensure(L, ref.type()));
            return;
        case ObjectRef::Kind::Shared: {
            const void* identity = ref.pointer();
            PushShared(L, ref.shared(), ref.pointer(), identity, Ensure(L, ref.type()));
            return;
        }
        case ObjectRef::Kind::Copy: {
            ClassInfo* cls = Find(ref.type());
            if (!cls || !cls->copy) throw BindError("a value of an unbound type cannot be given to a script");
            PushCopy(L, ref.pointer(), *cls);
            return;
        }
    }
}

}  // namespace lua::detail

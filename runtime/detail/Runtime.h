#pragma once
// The core behind one lua::State: the class registry and its Lua tables, the object cache that gives
// every host object one userdata, the protected-call handler, the binding record and the links to the
// script loader and the routine runner. Reached from any thread of the state through the registry.
//
// Its code is split by job: Runtime.cpp (making and finding it), ClassTables.cpp (classes, their Lua
// tables and namespaces), ObjectCache.cpp (pushing host objects, one userdata per object) and
// Dispatch.cpp (the metamethods and the call boundary of bound functions).

#include <lua.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/detail/Box.h"
#include "runtime/detail/CallWatch.h"
#include "runtime/detail/ClassInfo.h"
#include "runtime/detail/Lifeline.h"
#include "runtime/detail/OverloadSet.h"

namespace lua {
class ObjectRef;
class RoutineRunner;
class ScriptLoader;
}  // namespace lua

namespace lua::detail {

class Runtime {
public:
    Runtime(lua_State* L, ScriptLoader* loader);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& From(lua_State* L);

    lua_State* main() const { return _life->main; }
    const std::shared_ptr<Lifeline>& lifeline() const { return _life; }
    // Marks the state closed; from here on references and waits leave it alone.
    void MarkClosed() { _life->main = nullptr; }

    // The time budget and interrupts of host-initiated calls.
    CallWatch& watch() { return _watch; }

    ScriptLoader* loader = nullptr;
    RoutineRunner* runner = nullptr;
    BindRecord record;
    int handlerRef = LUA_NOREF;  // the traceback message handler of every protected call

    // Classes.
    ClassInfo& Ensure(lua_State* L, std::type_index type);
    ClassInfo* Find(std::type_index type) const;
    // Names the class, makes its global table (nested tables for the dotted name) and records it.
    void Bind(lua_State* L, ClassInfo& cls, const std::string& fullName, BindRecord::ClassKind kind);
    void SetBase(lua_State* L, ClassInfo& cls, ClassInfo& base, void* (*upcast)(void*));
    // The set for a member, made and installed in the class's tables on first use.
    OverloadSet& Overloads(lua_State* L, ClassInfo& cls, SetKind kind, const std::string& member);
    // Makes the table `fullName` (dotted) and returns it pushed; throws if a non-table is in the way.
    void PushNamespace(lua_State* L, const std::string& fullName);

    // Objects. Each pushes exactly one value.
    void PushEngine(lua_State* L, engine::Object* object, void* typed, ClassInfo& staticClass);
    void PushEngineHandle(lua_State* L, const engine::Handle<engine::Object>& handle, void* typed,
                          ClassInfo& staticClass);
    void PushShared(lua_State* L, std::shared_ptr<void> owner, void* typed, const void* identity, ClassInfo& cls);
    void PushCopy(lua_State* L, const void* value, ClassInfo& cls);
    void PushObjectRef(lua_State* L, const ObjectRef& ref);

private:
    Box& NewBox(lua_State* L, std::size_t extra);
    void SetBoxMetatable(lua_State* L, ClassInfo& cls);
    bool LookupCache(lua_State* L, const void* key);  // pushes the cached userdata and returns true, or nothing
    void StoreCache(lua_State* L, const void* key);   // caches the userdata on top (left there)
    void MakeClassTables(lua_State* L, ClassInfo& cls);
    void PushInstanceIndex(lua_State* L, const ClassInfo& cls);

    std::shared_ptr<Lifeline> _life;
    CallWatch _watch;
    int _cacheRef = LUA_NOREF;
    int _eqRef = LUA_NOREF;
    int _gcRef = LUA_NOREF;
    int _indexMakerRef = LUA_NOREF;  // makes a class's instance __index (ClassTables.cpp)
    std::vector<std::unique_ptr<ClassInfo>> _classes;
    std::unordered_map<std::type_index, ClassInfo*> _byType;
    std::vector<std::unique_ptr<OverloadSet>> _sets;
};

}  // namespace lua::detail

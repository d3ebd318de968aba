#pragma once
// One C++ type as the runtime knows it: its Lua tables (instance metatable, methods, accessors, class
// table), its base, and the functions that only a template knowing the type can supply (dynamic cast
// from engine::Object, copying a value type). Made on first use of the type; named when bound.

#include <lua.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "runtime/BindRecord.h"

namespace lua::detail {

class Runtime;
class OverloadSet;

enum class SetKind : unsigned char { Method, Static, Constructor, Getter, Setter, StaticGetter, StaticSetter };

struct ClassInfo {
    explicit ClassInfo(std::type_index t) : type(t) {}

    Runtime* runtime = nullptr;
    std::type_index type;
    std::string name;       // full Lua name, empty until bound
    std::string shortName;  // last segment of the name (or the C++ name), for messages
    BindRecord::ClassKind kind = BindRecord::ClassKind::Shared;

    ClassInfo* base = nullptr;
    void* (*upcast)(void*) = nullptr;                  // pointer as this type -> pointer as base
    void* (*fromObject)(engine::Object*) = nullptr;   // engine classes: dynamic_cast

    // Value types.
    bool filled = false;  // the template-supplied functions below have been set
    std::size_t size = 0;
    std::size_t align = 0;
    void (*copy)(void* destination, const void* source) = nullptr;
    void (*destroy)(void* value) = nullptr;
    bool (*equals)(const void* a, const void* b) = nullptr;
    std::shared_ptr<void> (*clone)(const void* value) = nullptr;
    std::vector<const OverloadSet*> fields;  // value-type fields in binding order, for tostring

    // Registry references.
    int metatable = LUA_NOREF;
    int methods = LUA_NOREF;
    int getters = LUA_NOREF;
    int setters = LUA_NOREF;
    int staticGetters = LUA_NOREF;
    int staticSetters = LUA_NOREF;
    int classTable = LUA_NOREF;  // the global table, once bound

    std::map<std::pair<SetKind, std::string>, OverloadSet*> sets;

    bool bound() const { return !name.empty(); }
    const std::string& DisplayName() const { return shortName; }
};

// Whether `base` is `derived` or one of its bound bases.
inline bool IsBaseOf(const ClassInfo* base, const ClassInfo* derived) {
    for (const ClassInfo* c = derived; c; c = c->base)
        if (c == base) return true;
    return false;
}

}  // namespace lua::detail

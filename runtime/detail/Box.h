#pragma once
// The userdata behind every host object a script holds. An engine object is held by a weak handle and
// checked on each use; a plain host object by a share of its shared pointer; a value type in place,
// right after the box.

#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "runtime/detail/ClassInfo.h"

namespace lua::detail {

enum class BoxKind : unsigned char { Engine, Shared, Value };

struct Box {
    ClassInfo* cls = nullptr;
    void* ptr = nullptr;  // the object as a pointer of cls->type
    engine::Handle<engine::Object> handle;
    std::shared_ptr<void> owner;
    BoxKind kind = BoxKind::Shared;
};

// Every box metatable holds this tag at index 1; it tells our userdata from other modules'.
inline char kBoxTag = 0;

inline std::size_t ValueOffset(std::size_t align) { return (sizeof(Box) + align - 1) / align * align; }

// The box at `index`, or nullptr when the value there is not one of ours.
inline Box* ToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgeti(L, -1, 1);
    const bool ours = lua_touserdata(L, -1) == &kBoxTag;
    lua_pop(L, 2);
    return ours ? static_cast<Box*>(lua_touserdata(L, index)) : nullptr;
}

// The box's object as a pointer of `target`, walking the bound bases; engine objects fall back on a
// dynamic cast. nullptr when the object is not a `target`.
void* UpCast(const Box& box, const ClassInfo& target);
void* UpCast(const Box& box, const std::type_info& target, void* (*fromObject)(engine::Object*));

// "the GameObject 'Host' has been destroyed"
std::string DestroyedText(const Box& box);

// For messages: a box's class name, otherwise the Lua type name ("nil", "no value", "string", ...).
std::string TypeNameAt(lua_State* L, int index);

}  // namespace lua::detail

#pragma once
// The userdata behind every host object a script holds. An engine object is held by a weak handle and
// checked on each use; a plain host object by a share of its shared pointer; a value type in place,
// right after the box.

#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "runtime/detail/ClassInfo.h"

namespace lua::detail {

enum class BoxKind : unsigned char { Engine, Shared, Value };

// Every box starts with the address of this tag; it tells our userdata from other modules' (only code
// that writes raw memory, as the FFI can, could make one look like ours).
inline const char kBoxTag = 0;

struct Box {
    const char* tag = &kBoxTag;
    ClassInfo* cls = nullptr;
    void* ptr = nullptr;  // the object as a pointer of cls->type
    engine::Handle<engine::Object> handle;
    std::shared_ptr<void> owner;
    BoxKind kind = BoxKind::Shared;
};

inline std::size_t ValueOffset(std::size_t align) { return (sizeof(Box) + align - 1) / align * align; }

// The box at `index`, or nullptr when the value there is not one of ours (checked by its size and its
// tag, without a metatable lookup: this runs on every bound call).
inline Box* ToBox(lua_State* L, int index) {
    // Only userdata have an address; the length of a light userdata is 0.
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    if (!box || lua_objlen(L, index) < sizeof(Box)) return nullptr;
    return box->tag == &kBoxTag ? box : nullptr;
}

// The box's object as a pointer of `target`, walking the bound bases; engine objects fall back on a
// dynamic cast. nullptr when the object is not a `target`.
void* UpCastWalking(const Box& box, const ClassInfo& target);
inline void* UpCast(const Box& box, const ClassInfo& target) {
    return box.cls == &target ? box.ptr : UpCastWalking(box, target);
}
void* UpCast(const Box& box, const std::type_info& target, void* (*fromObject)(engine::Object*));

// "the GameObject 'Host' has been destroyed"
std::string DestroyedText(const Box& box);

// For messages: a box's class name, otherwise the Lua type name ("nil", "no value", "string", ...).
std::string TypeNameAt(lua_State* L, int index);

}  // namespace lua::detail
